// The reference for the real-program drag benchmark: a bare Qt window of the lesson's size
// that repaints all of itself on every pointer motion and does nothing else.

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

class BareWindow : public QWidget
{
public:
    BareWindow()
    {
        setWindowTitle(QStringLiteral("bare reference window"));
        setFixedSize(1024, 687);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        m_at = event->position().toPoint();
        update(); // the whole window
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), (m_at.x() + m_at.y()) % 2 ? Qt::white : QColor(250, 250, 250));
        p.drawLine(QPoint(0, 0), m_at);
    }

private:
    QPoint m_at;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BareWindow w;
    w.show();
    return app.exec();
}
