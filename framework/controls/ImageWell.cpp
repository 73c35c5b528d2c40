/*
 * Paints a picture held by the control. The widget has only a pointer to the Picture inside
 * WellImpl, so setImage overwrites that object in place and asks for a repaint.
 */
#include "framework/controls/ImageWell.h"

#include "framework/private/PictureImage.h"

#include <QPainter>
#include <QWidget>

namespace fw {

struct ImageWell::WellImpl {
    Picture image;
};

namespace {
class WellWidget : public QWidget {
public:
    explicit WellWidget(const Picture* image) : image_(image) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (image_->isNull())
            return;
        QPainter p(this);
        const QImage& img = imageOf(*image_);
        // Half the difference centres the image: 100 wide with a 40 wide image gives x = 30; a
        // larger image starts at a negative offset.
        p.drawImage((width() - img.width()) / 2, (height() - img.height()) / 2, img);
    }

private:
    const Picture* image_;
};
} // namespace

ImageWell::ImageWell() : Control("ImageWell"), w_(std::make_unique<WellImpl>()) {
    adopt(new WellWidget(&w_->image));
}

ImageWell::~ImageWell() = default;

const Picture& ImageWell::Image() const {
    return w_->image;
}

void ImageWell::setImage(const Picture& picture) {
    w_->image = picture;
    Refresh();
}

} // namespace fw
