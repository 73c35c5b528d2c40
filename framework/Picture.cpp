#include "framework/Picture.h"

#include "framework/Font.h"
#include "framework/private/PictureImpl.h"

#include <QApplication>

namespace fw {

Picture::Picture() : impl_(std::make_unique<Impl>()) {}

Picture::Picture(int width, int height) : impl_(std::make_unique<Impl>()) {
    if (width > 0 && height > 0) {
        impl_->image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        impl_->image.fill(Qt::transparent);
    }
}

Picture::Picture(const Picture& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}

Picture& Picture::operator=(const Picture& other) {
    *impl_ = *other.impl_;
    return *this;
}

Picture::~Picture() = default;

Picture Picture::load(const std::string& path) {
    Picture p;
    p.impl_->image.load(QString::fromStdString(path));
    return p;
}

bool Picture::save(const std::string& path) const {
    return !isNull() && impl_->image.save(QString::fromStdString(path));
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
    if (!impl_->image.valid(x, y))
        return {};
    const QColor c = impl_->image.pixelColor(x, y);
    return Color::rgb(c.red(), c.green(), c.blue());
}

Graphics Picture::graphics() {
    return graphicsOn(impl_->image);
}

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

Graphics graphicsOn(QImage& image, std::function<void()> changed) {
    auto impl = std::make_unique<Graphics::Impl>();
    impl->image = &image;
    impl->width = image.width();
    impl->height = image.height();
    impl->font = QApplication::font();
    impl->changed = std::move(changed);
    return Graphics(std::move(impl));
}

Graphics graphicsWith(QPainter& painter, int width, int height) {
    auto impl = std::make_unique<Graphics::Impl>();
    impl->painter = &painter;
    impl->width = width;
    impl->height = height;
    impl->font = painter.font();
    return Graphics(std::move(impl));
}

namespace {
// Runs one drawing with a painter set up from the graphics state.
template <class F> void draw(Graphics::Impl& g, F&& f) {
    if (g.painter) {
        g.painter->save();
        g.painter->setPen(QPen(g.fore, g.penWidth));
        g.painter->setBrush(Qt::NoBrush);
        g.painter->setFont(g.font);
        f(*g.painter);
        g.painter->restore();
        return;
    }
    if (!g.image || g.image->isNull())
        return;
    QPainter p(g.image);
    p.setPen(QPen(g.fore, g.penWidth));
    p.setFont(g.font);
    f(p);
    p.end();
    if (g.changed)
        g.changed();
}
} // namespace

Graphics::Graphics(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Graphics::~Graphics() = default;
Graphics::Graphics(Graphics&&) noexcept = default;
Graphics& Graphics::operator=(Graphics&&) noexcept = default;

int Graphics::width() const {
    return impl_->width;
}
int Graphics::height() const {
    return impl_->height;
}
void Graphics::setForeColor(Color c) {
    impl_->fore = QColor(c.red, c.green, c.blue);
}
Color Graphics::foreColor() const {
    return Color::rgb(impl_->fore.red(), impl_->fore.green(), impl_->fore.blue());
}
void Graphics::setPenWidth(int w) {
    impl_->penWidth = std::max(w, 1);
}
void Graphics::setTextFont(const std::string& name) {
    const std::string family = fontFamily(name);
    impl_->font.setFamily(family.empty() ? QApplication::font().family()
                                         : QString::fromStdString(family));
}
void Graphics::setTextSize(int pixels) {
    if (pixels > 0)
        impl_->font.setPixelSize(pixels);
}
void Graphics::setBold(bool on) {
    impl_->font.setBold(on);
}

void Graphics::drawLine(int x1, int y1, int x2, int y2) {
    draw(*impl_, [&](QPainter& p) { p.drawLine(x1, y1, x2, y2); });
}
void Graphics::drawRect(int x, int y, int w, int h) {
    // The outline lies inside the rectangle, as the book-reader's drawing expects.
    draw(*impl_, [&](QPainter& p) {
        const int pw = impl_->penWidth;
        p.drawRect(QRectF(x + pw / 2.0, y + pw / 2.0, w - pw, h - pw));
    });
}
void Graphics::fillRect(int x, int y, int w, int h) {
    draw(*impl_, [&](QPainter& p) { p.fillRect(x, y, w, h, impl_->fore); });
}
void Graphics::drawOval(int x, int y, int w, int h) {
    draw(*impl_, [&](QPainter& p) { p.drawEllipse(x, y, w - 1, h - 1); });
}
void Graphics::fillOval(int x, int y, int w, int h) {
    draw(*impl_, [&](QPainter& p) {
        p.setBrush(impl_->fore);
        p.setPen(Qt::NoPen);
        p.drawEllipse(x, y, w, h);
    });
}
void Graphics::drawString(const std::string& text, int x, int y) {
    draw(*impl_, [&](QPainter& p) { p.drawText(x, y, QString::fromStdString(text)); });
}
int Graphics::stringWidth(const std::string& text) const {
    return QFontMetrics(impl_->font).horizontalAdvance(QString::fromStdString(text));
}
void Graphics::drawPicture(const Picture& picture, int x, int y) {
    if (picture.isNull())
        return;
    draw(*impl_, [&](QPainter& p) { p.drawImage(x, y, picture.impl()->image); });
}
void Graphics::clearRect(int x, int y, int w, int h) {
    draw(*impl_, [&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillRect(x, y, w, h, Qt::transparent);
    });
}

} // namespace fw
