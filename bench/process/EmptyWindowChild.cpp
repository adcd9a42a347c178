// Started by ProcessStartBench: the floor, an empty Qt application with one window, which prints
// "painted <ms since main>" once the window's first paint has reached it and quits.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class FirstPaint : public QWidget
{
public:
    explicit FirstPaint(const QElapsedTimer& sinceMain) : m_sinceMain(sinceMain) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        if (m_seen)
            return;
        m_seen = true;
        QTimer::singleShot(0, this, [this] {
            std::printf("painted %.3f\n", double(m_sinceMain.nsecsElapsed()) / 1e6);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

private:
    const QElapsedTimer& m_sinceMain;
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication application(argc, argv);
    FirstPaint window(sinceMain);
    window.resize(480, 800);
    window.show();
    return application.exec();
}
