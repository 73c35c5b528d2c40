/*
 * Reads, holds, draws on and writes 32-bit pictures through Qt. Blank and decoded images both pass
 * through pictureFromImage, which gives them the one pixel format used here. A Graphics points at
 * its Picture and carries colour, pen and font from call to call, while the painting calls open a
 * short-lived painter on the image itself, so the picture shows each change at once. Text calls
 * need the application object to exist first.
 */
#include "framework/Picture.h"

#include "framework/PictureImage.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>

namespace fw {

namespace {

// Colours are stored already multiplied by their alpha, so a translucent colour read back through
// pixel() can differ slightly from the one drawn.
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

QColor qcolor(Color color) {
    return QColor(color.red, color.green, color.blue, color.alpha);
}

int alphaOf(int opacity) {
    // Adding 50 before the division rounds to the nearest step: 50 gives 12800 / 100 = 128, and
    // 100 gives 25550 / 100 = 255. Values outside 0 to 100 are clamped first.
    return (std::clamp(opacity, 0, 100) * 255 + 50) / 100;
}

// Reads PNG data from a device, refusing other formats and pictures too large to hold.
std::optional<Picture> readPng(QIODevice& device) {
    QImageReader reader(&device, "png");
    reader.setDecideFormatFromContent(false);
    // The size comes from the header, so an oversized picture is refused before memory is taken
    // for its pixels.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > Picture::kMaxSide || size.height() > Picture::kMaxSide)
        return std::nullopt;
    // Damaged data gives a null image, which pictureFromImage turns into nullopt.
    const QImage image = reader.read();
    return pictureFromImage(image);
}

// Drawing and measuring both take their font from here, so textWidth measures the same font that
// drawString paints.
QFont fontOf(const std::string& family, int pixelSize, bool bold) {
    QFont font(QString::fromStdString(family));
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// A painter on the picture with antialiasing off.
class PainterOn {
public:
    // The painter is active for as long as this object lives, and an image takes only one active
    // painter at a time. Let one go before calling another drawing method on the same picture.
    explicit PainterOn(Picture& picture) : painter_(&imageOf(picture)) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::TextAntialiasing, false);
        // Scaling picks the nearest source pixel instead of mixing neighbours, which keeps edges
        // hard.
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    QPainter* operator->() { return &painter_; }
    QPainter& operator*() { return painter_; }

private:
    QPainter painter_;
};

} // namespace

std::optional<Picture> pictureFromImage(const QImage& image) {
    if (image.isNull())
        return std::nullopt;
    auto impl = std::make_unique<Picture::Impl>();
    impl->image = image.convertToFormat(kFormat);
    return Picture(std::move(impl));
}

Picture::Picture(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// QImage shares its pixels until one side changes, so a copy is cheap and later drawing on it
// leaves the other picture alone.
Picture::Picture(const Picture& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Picture& Picture::operator=(const Picture& other) {
    if (this != &other)
        impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}
// A moved-from picture has no image behind it: it may only be assigned to or destroyed.
Picture::Picture(Picture&&) noexcept = default;
Picture& Picture::operator=(Picture&&) noexcept = default;
Picture::~Picture() = default;

std::optional<Picture> Picture::create(int width, int height) {
    if (width > kMaxSide || height > kMaxSide)
        return std::nullopt;
    QImage image(std::max(1, width), std::max(1, height), kFormat);
    if (image.isNull())
        return std::nullopt;
    // A new QImage starts with undefined pixels, so the fill is what makes the picture blank.
    image.fill(Qt::transparent);
    return pictureFromImage(image);
}

std::optional<Picture> Picture::fromPngFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readPng(file);
}

std::optional<Picture> Picture::fromPngBytes(std::string_view bytes) {
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readPng(buffer);
}

int Picture::width() const {
    return impl_->image.width();
}

int Picture::height() const {
    return impl_->image.height();
}

Color Picture::pixel(int x, int y) const {
    if (!impl_->image.valid(x, y))
        return Color::rgb(0, 0, 0, 0);
    const QColor c = impl_->image.pixelColor(x, y);
    return Color::rgb(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                      static_cast<uint8_t>(c.blue()), static_cast<uint8_t>(c.alpha()));
}

Graphics Picture::graphics() {
    return Graphics(*this);
}

std::string Picture::pngBytes() const {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    impl_->image.save(&buffer, "PNG");
    return data.toStdString();
}

bool Picture::savePng(const std::string& path) const {
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed save
    // leaves an earlier file as it was.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!impl_->image.save(&file, "PNG")) {
        // After cancelWriting, commit drops the temporary file instead of putting it in place.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

void Graphics::setFont(std::string family, int pixelSize, bool bold) {
    fontFamily_ = std::move(family);
    fontPixelSize_ = pixelSize;
    fontBold_ = bold;
}

void Graphics::drawPicture(const Picture& source, int x, int y) {
    PainterOn(*picture_)->drawImage(QPoint(x, y), imageOf(source));
}

void Graphics::drawPicture(const Picture& source, int x, int y, int w, int h, int sx, int sy,
                           int sw, int sh) {
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return;
    PainterOn(*picture_)->drawImage(QRect(x, y, w, h), imageOf(source), QRect(sx, sy, sw, sh));
}

void Graphics::drawRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    // Outlines lie inside the rectangle, as many pixels thick as the pen.
    const int pen = std::min({penWidth_, (width + 1) / 2, (height + 1) / 2});
    PainterOn painter(*picture_);
    const QColor color = qcolor(foreColor_);
    painter->fillRect(QRect(x, y, width, pen), color);
    painter->fillRect(QRect(x, y + height - pen, width, pen), color);
    // The sides run only between the top and bottom bars, so a translucent colour is not blended
    // twice in the corners. With height 8 and pen 2 they are 4 pixels high.
    painter->fillRect(QRect(x, y + pen, pen, height - 2 * pen), color);
    painter->fillRect(QRect(x + width - pen, y + pen, pen, height - 2 * pen), color);
}

void Graphics::fillRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    PainterOn(*picture_)->fillRect(QRect(x, y, width, height), qcolor(foreColor_));
}

void Graphics::clearRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    PainterOn painter(*picture_);
    // Under the default blending, painting with a transparent colour changes nothing; Source mode
    // overwrites the pixels instead.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(QRect(x, y, width, height), Qt::transparent);
}

void Graphics::clear() {
    imageOf(*picture_).fill(Qt::transparent);
}

void Graphics::drawLine(int x1, int y1, int x2, int y2) {
    PainterOn painter(*picture_);
    painter->setPen(QPen(qcolor(foreColor_), penWidth_));
    painter->drawLine(x1, y1, x2, y2);
}

void Graphics::drawObject(const RectShape& shape, int cx, int cy) {
    if (shape.width <= 0 || shape.height <= 0)
        return;
    // Halves round down: at cx 10, a width of 5 covers 8 to 12, while a width of 4 covers 8 to 11,
    // one pixel more on the left.
    const int x = cx - shape.width / 2;
    const int y = cy - shape.height / 2;
    // fillRect and drawRect take colour and pen from the members, so the caller's settings are put
    // aside here and restored at the end.
    const Color saved = foreColor_;
    const int savedPen = penWidth_;
    Color fill = shape.fillColor;
    // The shape's opacity replaces any alpha its colour already carries.
    fill.alpha = static_cast<uint8_t>(alphaOf(shape.fillOpacity));
    Color border = shape.borderColor;
    border.alpha = static_cast<uint8_t>(alphaOf(shape.borderOpacity));
    if (fill.alpha > 0) {
        foreColor_ = fill;
        fillRect(x, y, shape.width, shape.height);
    }
    if (border.alpha > 0 && shape.borderWidth > 0) {
        foreColor_ = border;
        penWidth_ = shape.borderWidth;
        drawRect(x, y, shape.width, shape.height);
    }
    foreColor_ = saved;
    penWidth_ = savedPen;
}

void Graphics::drawString(std::string_view text, int x, int y) {
    PainterOn painter(*picture_);
    painter->setFont(fontOf(fontFamily_, fontPixelSize_, fontBold_));
    painter->setPen(qcolor(foreColor_));
    painter->drawText(QPoint(x, y),
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int Graphics::textWidth(std::string_view text) const {
    const QFontMetrics metrics(fontOf(fontFamily_, fontPixelSize_, fontBold_));
    return metrics.horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int Graphics::textHeight() const {
    return QFontMetrics(fontOf(fontFamily_, fontPixelSize_, fontBold_)).height();
}

} // namespace fw
