// The floor for any Qt program: one window showing a picture that a 25 ms
// timer swaps for another, as the pet's animation clock does. footprint.sh
// measures it side by side with the pet.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QImage a(220, 148, QImage::Format_Indexed8);
    a.setColorCount(2);
    a.setColor(0, qRgb(255, 255, 255));
    a.setColor(1, qRgb(63, 174, 106));
    a.fill(0);
    QImage b = a;
    for (int y = 40; y < 108; ++y)
        for (int x = 60; x < 160; ++x)
            b.setPixel(x, y, 1);
    const QPixmap frames[2] = {QPixmap::fromImage(a), QPixmap::fromImage(b)};
    QLabel view;
    view.setWindowTitle("Bare");
    view.setPixmap(frames[0]);
    view.show();
    int shown = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        shown ^= 1;
        view.setPixmap(frames[shown]);
    });
    timer.start(25);
    return app.exec();
}
