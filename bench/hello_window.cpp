// The yardstick of bench/startup.sh: the smallest Qt widgets program that shows a picture, one
// window with one label holding the cover picture, which quits once the label has painted. It
// stands outside the program and its platform layer on purpose (plain Qt, nothing of ours), so
// the program's start-up is compared with what any Qt program pays.
//   hello_window PICTURE

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace {

class PictureLabel : public QLabel {
protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!painted) {
            painted = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }

private:
    bool painted = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    PictureLabel label;
    label.setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
    label.show();
    return app.exec();
}
