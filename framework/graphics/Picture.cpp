/*
 * Keeps pictures in memory as premultiplied 32-bit images, reads and writes them as PNG, and draws
 * shapes, text and other pictures on them. Reading asks the size rule about the header before
 * decoding pixels, and the decoded image passes through pictureFromImage, which brings it to the
 * one format the pixel code relies on. A Graphics draws on an image it points to or through a
 * painter lent to it; both ways go through draw, which sets the painter up afresh and, for an
 * image, then calls the changed hook. A Picture uses that hook to drop its remembered opacity.
 */
#include "framework/graphics/Picture.h"

#include "framework/files/AtomicFile.h"
#include "framework/graphics/Font.h"
#include "framework/private/PictureImage.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <numeric>
#include <string_view>

namespace fw {

namespace {

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

QColor qcolor(Color color) {
    return QColor(color.red, color.green, color.blue, color.alpha);
}

// Percent to 0..255, rounded to nearest by the added 50: opacity 50 gives (12750 + 50) / 100 =
// 128, and 100 gives 255. Values outside 0..100 are clamped first.
int alphaOf(int opacity) {
    return (std::clamp(opacity, 0, 100) * 255 + 50) / 100;
}

QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool fits(const QSize& size) {
    return pictureFit(size.width(), size.height()) == PictureFit::Fits;
}

// The PNG reader's own allocation limit (128 MiB unless set) would refuse pictures the picture
// rule admits, which then read as damaged. It is set once for the program to what the rule's
// largest picture takes in the widest form the reader decodes into: 8 bytes a pixel, for 16-bit
// samples. The rule, asked first from the header, keeps the bound.
void admitWhatThePictureRuleAdmits() {
    // The static's initialiser runs once, however many pictures are read. The shift by 20 turns
    // bytes into the mebibytes that Qt's limit is given in.
    static const bool set = [] {
        constexpr std::int64_t widestBytesPerPixel = 8;
        QImageReader::setAllocationLimit(
            static_cast<int>((kMaxPicturePixels * widestBytesPerPixel) >> 20));
        return true;
    }();
    (void)set;
}

// Reads PNG data from a device, refusing other formats and pictures too large to hold.
std::optional<Picture> readPng(QIODevice& device, std::size_t maxBytes = 0) {
    admitWhatThePictureRuleAdmits();
    QImageReader reader(&device, "png");
    // The PNG reader alone: without this, bytes the PNG reader refuses go to whichever reader
    // recognises them (a GIF of any size was read).
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    // This has to come before read(), which allocates the pixels. maxBytes bounds the size in
    // memory, not the length of the file, and 0 means no bound beyond the picture rule.
    if (!fits(size) || (maxBytes > 0 && Picture::bytesFor(size.width(), size.height()) > maxBytes))
        return std::nullopt;
    QImage image = reader.read();
    // The decoded size is checked again rather than taken on the header's word. A failed read
    // leaves a null image, which pictureFromImage refuses in any case.
    if (!fits(image.size()))
        return std::nullopt;
    return pictureFromImage(std::move(image));
}

// The start of every PNG file: the signature, then the header chunk (its length, 13, its type,
// its data and their CRC), of which the width and height are the first eight data bytes.
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
// The length is given because the text starts with zero bytes: a view made from the literal alone
// would end at once.
constexpr std::string_view kHeaderChunkStart("\0\0\0\x0dIHDR", 8);
constexpr std::size_t kHeaderDataSize = 13;
// Signature 8, chunk length and type 8, data 13, CRC 4: 33 bytes.
constexpr std::size_t kPngStartSize = 8 + 8 + kHeaderDataSize + 4;

// Reads the first four bytes, which the caller must have made sure exist. The cast to unsigned
// char keeps a byte of 0x80 or more from being sign-extended over the bytes already gathered.
std::uint32_t bigEndian32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// The CRC-32 that PNG uses, one bit at a time without a table, which is enough for the 17 bytes
// the header check passes. Subtracting the low bit from 0 gives a mask of all ones or all zeros,
// so the polynomial is mixed in only when the bit shifted out was 1.
std::uint32_t crc32Of(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QFont defaultDrawingFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Runs one drawing with a painter set up from the graphics state, antialiasing off.
template <class F> void draw(Graphics::Impl& g, F&& f) {
    auto setUp = [&g](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setPen(QPen(g.fore, g.penWidth));
        p.setBrush(Qt::NoBrush);
    };
    // A lent painter belongs to the caller, so its state is saved and put back around the drawing.
    // The changed hook is not called on this path.
    if (g.painter) {
        g.painter->save();
        setUp(*g.painter);
        f(*g.painter);
        g.painter->restore();
        return;
    }
    if (!g.image || g.image->isNull())
        return;
    {
        // The inner block ends the painter before the changed hook runs, so the hook finds the
        // image finished and no longer being painted on.
        QPainter p(g.image);
        setUp(p);
        f(p);
    }
    if (g.changed)
        g.changed();
}

} // namespace

// ---- Picture

std::optional<Picture> pictureFromImage(QImage image) {
    if (image.isNull())
        return std::nullopt;
    auto impl = std::make_unique<Picture::Impl>();
    // This must be asked before the conversion: the target format has an alpha channel, so
    // afterwards every image would seem to need a look at its pixels.
    if (!image.hasAlphaChannel())
        impl->opaque = true; // no alpha to look at (a PNG without transparency)
    image.convertTo(kFormat);
    impl->image = std::move(image);
    return Picture(std::move(impl));
}

// A null picture still owns an Impl, so the methods use impl_ without testing it. The copies below
// duplicate the Impl, remembered opacity included; Qt shares the pixels until one side is written
// to.
Picture::Picture() : impl_(std::make_unique<Impl>()) {}
Picture::Picture(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Picture::Picture(const Picture& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Picture& Picture::operator=(const Picture& other) {
    // Assigning replaces the Impl, so a Graphics made earlier on this picture must not be used
    // afterwards: it points into the old one.
    if (this != &other)
        impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}
// A moved-from picture stays a valid null picture.
Picture::Picture(Picture&& other) noexcept : impl_(std::make_unique<Impl>()) {
    std::swap(impl_, other.impl_);
}
// The old contents move into the other picture and are freed with it. Swapping also leaves both
// with an Impl and makes self-assignment harmless.
Picture& Picture::operator=(Picture&& other) noexcept {
    std::swap(impl_, other.impl_);
    return *this;
}
Picture::~Picture() = default;

std::optional<Picture> Picture::create(int width, int height) {
    // Sides below 1 are raised, not refused: create(0, 10) gives a picture of 1 x 10.
    width = std::max(1, width);
    height = std::max(1, height);
    if (pictureFit(width, height) != PictureFit::Fits)
        return std::nullopt;
    QImage image(width, height, kFormat);
    // Qt returns a null image when the memory cannot be had.
    if (image.isNull())
        return std::nullopt;
    // A new QImage holds uninitialised pixels, so it is cleared before anyone can see it.
    image.fill(Qt::transparent);
    return pictureFromImage(std::move(image));
}

std::optional<Picture> Picture::fromPngFile(const std::string& path, std::size_t maxBytes) {
    QFile file(QString::fromStdString(path));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readPng(file, maxBytes);
}

std::optional<Size> Picture::pngHeaderSize(std::string_view bytes) {
    if (bytes.size() < kPngStartSize)
        return std::nullopt;
    // Offsets from here on are within the chunk: length at 0, type at 4, data at 8, CRC at 21. The
    // size test above guarantees 25 bytes, so each substr and four-byte read stays inside.
    const std::string_view chunk = bytes.substr(kPngSignature.size());
    // The CRC covers the chunk's type and data.
    const std::string_view typeAndData = chunk.substr(4, 4 + kHeaderDataSize);
    if (bytes.substr(0, kPngSignature.size()) != kPngSignature ||
        chunk.substr(0, kHeaderChunkStart.size()) != kHeaderChunkStart ||
        bigEndian32(chunk.substr(8 + kHeaderDataSize)) != crc32Of(typeAndData))
        return std::nullopt;
    // typeAndData starts with the four type letters, so the width is at 4 and the height at 8.
    const std::uint32_t width = bigEndian32(typeAndData.substr(4));
    const std::uint32_t height = bigEndian32(typeAndData.substr(8));
    // PNG allows sides of 1 to 2^31 - 1, which also makes the casts to int below lossless.
    const auto valid = [](std::uint32_t side) { return side >= 1 && side <= 0x7FFFFFFFu; };
    if (!valid(width) || !valid(height))
        return std::nullopt;
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

namespace {

// The header of a regular file, when it has a sound one.
std::optional<Size> pngFileHeaderSize(const std::string& path) {
    // Only a regular file is opened: reading a named pipe would wait for a writer.
    if (!QFileInfo(QString::fromStdString(path)).isFile())
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::array<char, kPngStartSize> start{};
    // A file shorter than 33 bytes fails here and counts as having no header.
    if (!file.read(start.data(), static_cast<std::streamsize>(start.size())))
        return std::nullopt;
    return Picture::pngHeaderSize(std::string_view(start.data(), start.size()));
}

} // namespace

// Only the header is read, so a file whose pixel data is damaged further on still yields a size.
std::optional<Size> Picture::pngSize(const std::string& path) {
    const std::optional<Size> size = pngFileHeaderSize(path);
    if (!size || pictureFit(size->width, size->height) != PictureFit::Fits)
        return std::nullopt;
    return size;
}

Picture::FileProblem Picture::pngFileProblem(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists())
        return FileProblem::Missing;
    if (!info.isFile())
        return FileProblem::NotAFile;
    // Size is asked first because fromPngFile gives the same nullopt for a picture too large and
    // for a damaged one. Without a sound header the full decode below decides, and a file that
    // cannot be opened is reported as Damaged too.
    const std::optional<Size> size = pngFileHeaderSize(path);
    if (size && pictureFit(size->width, size->height) == PictureFit::TooLarge)
        return FileProblem::TooLarge;
    return fromPngFile(path) ? FileProblem::None : FileProblem::Damaged;
}

std::optional<Picture> Picture::fromPngBytes(std::string_view bytes) {
    // QByteArray copies the bytes, so the caller's view need only last for this call.
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readPng(buffer);
}

bool Picture::isNull() const {
    return impl_->image.isNull();
}

int Picture::width() const {
    return impl_->image.width();
}

int Picture::height() const {
    return impl_->image.height();
}

Color Picture::pixel(int x, int y) const {
    // Outside the picture, and everywhere on a null one, the answer is fully transparent black.
    if (!impl_->image.valid(x, y))
        return Color::rgb(0, 0, 0, 0);
    // pixelColor undoes the premultiplication, so at low alpha the colour can differ slightly from
    // the one drawn.
    const QColor c = impl_->image.pixelColor(x, y);
    return Color::rgb(c.red(), c.green(), c.blue(), c.alpha());
}

// Works the answer out once and remembers it in the Impl until a drawing resets it. And-ing the
// pixels keeps an alpha of 255 only if each one has it: 0xFF & 0xFE is 0xFE. The scan stops after
// the first line that fails, and a null picture is not opaque.
bool Picture::isOpaque() const {
    if (!impl_->opaque) {
        const QImage& image = impl_->image;
        // The pixels of a line are and-ed together, a fixed run at a time so that the compiler
        // does several at once: the page shown after a jump is checked on the user-interface
        // thread.
        constexpr int kRun = 16;
        const int width = image.width();
        bool opaque = !image.isNull();
        for (int y = 0; opaque && y < image.height(); ++y) {
            // The cast relies on the 32-bit format set by pictureFromImage. constScanLine reads
            // without making Qt detach shared pixels.
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            std::array<QRgb, kRun> runs;
            // All ones leave the other operand of an "and" unchanged, so they are the neutral
            // start.
            runs.fill(~QRgb(0));
            int x = 0;
            for (; x + kRun <= width; x += kRun)
                for (int i = 0; i < kRun; ++i)
                    runs[i] &= line[x + i];
            QRgb all = std::reduce(runs.begin(), runs.end(), ~QRgb(0), std::bit_and<>());
            // The pixels past the last full run: a width of 40 takes two runs of 16 and then 8
            // here.
            for (; x < width; ++x)
                all &= line[x];
            opaque = qAlpha(all) == 255;
        }
        impl_->opaque = opaque;
    }
    return *impl_->opaque;
}

Graphics Picture::graphics() {
    return Graphics(*this);
}

// A null picture gives an empty string, since save then writes nothing.
std::string Picture::pngBytes() const {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    impl_->image.save(&buffer, "PNG");
    return data.toStdString();
}

bool Picture::savePng(const std::string& path) const {
    if (isNull())
        return false;
    const std::string bytes = pngBytes();
    AtomicFile file;
    // The picture is encoded before the file is opened, and commit is reached only when opening
    // and writing both succeeded.
    return !bytes.empty() && file.open(path) && file.write(bytes) && file.commit();
}

// ---- Graphics

QFont& Graphics::Impl::font() {
    // Made on first use, so drawing without text builds no font. graphicsWith fills it in
    // beforehand from the painter.
    if (!textFont)
        textFont = defaultDrawingFont();
    return *textFont;
}

// Starts from the application font, so an empty family or a pixelSize of 0 or less keeps the
// application's own.
QFont fontFor(const std::string& name, int pixelSize, bool bold, bool italic, bool underline) {
    QFont f = QApplication::font();
    const std::string family = fontFamily(name);
    if (!family.empty())
        f.setFamily(QString::fromStdString(family));
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

// The Graphics keeps a pointer to the image, which must stay alive and in place as long as it is
// used. The size is noted now and not followed later.
Graphics graphicsOn(QImage& image, std::function<void()> changed) {
    auto impl = std::make_unique<Graphics::Impl>();
    impl->image = &image;
    impl->width = image.width();
    impl->height = image.height();
    impl->changed = std::move(changed);
    return Graphics(std::move(impl));
}

// The painter is borrowed and must stay active while the Graphics is used. The caller states the
// size, which clear() relies on; text starts in the painter's font with antialiasing turned off.
Graphics graphicsWith(QPainter& painter, int width, int height) {
    auto impl = std::make_unique<Graphics::Impl>();
    impl->painter = &painter;
    impl->width = width;
    impl->height = height;
    impl->textFont = painter.font();
    impl->textFont->setStyleStrategy(QFont::NoAntialias);
    return Graphics(std::move(impl));
}

// Every drawing on a picture forgets whether it is opaque.
Graphics::Graphics(Picture& picture)
    : Graphics(graphicsOn(imageOf(picture), [impl = picture.impl()] { impl->opaque.reset(); })) {}
Graphics::Graphics(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Graphics::~Graphics() = default;
// Unlike a Picture, a moved-from Graphics holds no Impl and may only be assigned to or destroyed.
Graphics::Graphics(Graphics&&) noexcept = default;
Graphics& Graphics::operator=(Graphics&&) noexcept = default;

int Graphics::width() const {
    return impl_->width;
}
int Graphics::height() const {
    return impl_->height;
}
void Graphics::setForeColor(Color c) {
    impl_->fore = qcolor(c);
}
Color Graphics::foreColor() const {
    const QColor& c = impl_->fore;
    return Color::rgb(c.red(), c.green(), c.blue(), c.alpha());
}
void Graphics::setPenWidth(int w) {
    // A width of 0 would make the strips of drawRect empty, so 1 is the least.
    impl_->penWidth = std::max(w, 1);
}
void Graphics::setFont(const std::string& family, int pixelSize, bool bold) {
    setTextFont(family);
    // A size of 0 or less becomes 1 here, whereas setTextSize ignores it.
    impl_->font().setPixelSize(std::max(1, pixelSize));
    impl_->font().setBold(bold);
}
void Graphics::setTextFont(const std::string& name) {
    const std::string family = fontFamily(name);
    // An empty name stands for the application font, whose family is looked up now. Pixel size and
    // boldness stay as they were.
    impl_->font().setFamily(family.empty() ? QApplication::font().family()
                                           : QString::fromStdString(family));
    impl_->font().setStyleStrategy(QFont::NoAntialias);
}
void Graphics::setTextSize(int pixels) {
    if (pixels > 0)
        impl_->font().setPixelSize(pixels);
}
void Graphics::setBold(bool on) {
    impl_->font().setBold(on);
}

void Graphics::drawPicture(const Picture& source, int x, int y) {
    if (source.isNull())
        return;
    draw(*impl_, [&](QPainter& p) { p.drawImage(QPoint(x, y), imageOf(source)); });
}

void Graphics::drawPicture(const Picture& source, int x, int y, int w, int h, int sx, int sy,
                           int sw, int sh) {
    if (source.isNull() || w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return;
    draw(*impl_, [&](QPainter& p) {
        // The source rectangle is scaled to w x h; with smoothing off in draw, pixels are repeated
        // or dropped, not blended.
        p.drawImage(QRect(x, y, w, h), imageOf(source), QRect(sx, sy, sw, sh));
    });
}

// Filled strips are used because a Qt pen would straddle the edge. The thickness is capped at half
// of each side, rounded up: 10 x 4 with a pen of 3 gives min(3, 5, 2) = 2, which fills the
// rectangle and leaves the side strips no height.
void Graphics::drawRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    // Outlines lie inside the rectangle, as many pixels thick as the pen.
    const int pen = std::min({impl_->penWidth, (width + 1) / 2, (height + 1) / 2});
    const QColor color = impl_->fore;
    draw(*impl_, [&](QPainter& p) {
        p.fillRect(QRect(x, y, width, pen), color);
        p.fillRect(QRect(x, y + height - pen, width, pen), color);
        // The sides leave out the corners, which the top and bottom strips cover; a
        // half-transparent colour would otherwise be laid on twice there.
        p.fillRect(QRect(x, y + pen, pen, height - 2 * pen), color);
        p.fillRect(QRect(x + width - pen, y + pen, pen, height - 2 * pen), color);
    });
}

void Graphics::fillRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    draw(*impl_, [&](QPainter& p) { p.fillRect(QRect(x, y, width, height), impl_->fore); });
}

void Graphics::clearRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    draw(*impl_, [&](QPainter& p) {
        // In the default mode, painting a transparent colour changes nothing. Source mode
        // overwrites the pixels, alpha included.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRect(x, y, width, height), Qt::transparent);
    });
}

void Graphics::clear() {
    clearRect(0, 0, impl_->width, impl_->height);
}

void Graphics::drawLine(int x1, int y1, int x2, int y2) {
    draw(*impl_, [&](QPainter& p) { p.drawLine(x1, y1, x2, y2); });
}

void Graphics::drawOval(int x, int y, int w, int h) {
    // Qt's one-pixel outline reaches one pixel beyond the size given, so 1 is taken off to keep it
    // within w x h.
    draw(*impl_, [&](QPainter& p) { p.drawEllipse(x, y, w - 1, h - 1); });
}

void Graphics::fillOval(int x, int y, int w, int h) {
    draw(*impl_, [&](QPainter& p) {
        p.setBrush(impl_->fore);
        // Without the pen there is no outline to add a pixel, so the full size is passed.
        p.setPen(Qt::NoPen);
        p.drawEllipse(x, y, w, h);
    });
}

// Draws the shape centred on (cx, cy), fill first and border over its edge. Halves are rounded
// down: a width of 5 at cx 10 covers 8 to 12, a width of 4 covers 8 to 11. The opacities replace
// any alpha in the shape's colours.
void Graphics::drawObject(const RectShape& shape, int cx, int cy) {
    if (shape.width <= 0 || shape.height <= 0)
        return;
    const int x = cx - shape.width / 2;
    const int y = cy - shape.height / 2;
    // The steps below borrow the colour and pen width of the graphics state, so both are kept here
    // and put back at the end.
    const QColor savedFore = impl_->fore;
    const int savedPen = impl_->penWidth;
    Color fill = shape.fillColor;
    fill.alpha = static_cast<std::uint8_t>(alphaOf(shape.fillOpacity));
    Color border = shape.borderColor;
    border.alpha = static_cast<std::uint8_t>(alphaOf(shape.borderOpacity));
    if (fill.alpha > 0) {
        setForeColor(fill);
        fillRect(x, y, shape.width, shape.height);
    }
    if (border.alpha > 0 && shape.borderWidth > 0) {
        setForeColor(border);
        impl_->penWidth = shape.borderWidth;
        drawRect(x, y, shape.width, shape.height);
    }
    impl_->fore = savedFore;
    impl_->penWidth = savedPen;
}

void Graphics::drawString(std::string_view text, int x, int y) {
    draw(*impl_, [&](QPainter& p) {
        p.setPen(impl_->fore);
        // draw does not set a font, so it is set for each string. The y passed to drawText is the
        // baseline, not the top of the letters.
        p.setFont(impl_->font());
        p.drawText(QPoint(x, y), qtext(text));
    });
}

int Graphics::textWidth(std::string_view text) const {
    // The advance is where the next text would start, which may differ from the extent of the
    // inked pixels.
    return QFontMetrics(impl_->font()).horizontalAdvance(qtext(text));
}

int Graphics::textHeight() const {
    // Ascent plus descent, without the extra space between lines.
    return QFontMetrics(impl_->font()).height();
}

} // namespace fw
