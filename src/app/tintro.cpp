/*
 * Shows the splash window in the shape of an open book, centred on its screen, with a drawn emblem
 * and a coloured title. The mask from bookShape cuts the window's outline, and paintEvent traces
 * the same ellipses so a teal line follows the cut edges. Timer1 starts with the window and
 * closeEvent refuses to close while it runs, so the splash stays up at least 3000 ms.
 */
#include "tintro.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {

QImage creditPicture()
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The radial glow is centred at (100, 80) and fades from pale yellow to the grey background at
    // radius 90, lighting the area behind the lamp.
    QRadialGradient glow(QPointF(100, 80), 90);
    glow.setColorAt(0, QColor(255, 250, 220));
    glow.setColorAt(1, QColor(192, 192, 192));
    p.fillRect(image.rect(), glow);
    // An open book with a lamp of learning above it.
    p.setPen(QPen(QColor(0, 90, 90), 3));
    p.setBrush(QColor(250, 245, 230));
    p.drawPie(QRectF(30, 110, 140, 60), 0, 180 * 16);
    p.drawLine(QPointF(100, 110), QPointF(100, 140));
    p.setBrush(QColor(250, 200, 60));
    p.drawEllipse(QRectF(82, 42, 36, 44));
    p.setPen(QPen(QColor(0, 60, 165)));
    QFont font(QStringLiteral("Courier New"));
    font.setBold(true);
    font.setPixelSize(15);
    p.setFont(font);
    p.drawText(QRect(0, 160, 200, 36), Qt::AlignCenter, QStringLiteral("Школьная оболочка\nучебных модулей"));
    return image;
}

QImage titlePicture()
{
    QImage image(312, 89, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(128, 128, 128));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(56);
    p.setFont(font);
    const QString name = QStringLiteral("ORBIKAN");
    const QColor colours[] = {QColor(230, 60, 50), QColor(250, 160, 30), QColor(240, 220, 40), QColor(60, 180, 70),
                              QColor(40, 160, 220), QColor(70, 90, 210), QColor(160, 70, 200)};
    const QFontMetrics metrics(font);
    // Starts so the whole word is centred: for a word 280 pixels wide, x begins at (312 - 280) / 2
    // = 16.
    int x = (image.width() - metrics.horizontalAdvance(name)) / 2;
    // Each letter is drawn twice, first a dark copy 2 pixels right and down as a shadow, then the
    // letter in its colour. The seven colours cycle by index, so each of the seven letters gets
    // its own.
    for (int i = 0; i < name.size(); ++i) {
        p.setPen(QColor(40, 40, 40));
        p.drawText(x + 2, 68, name.mid(i, 1));
        p.setPen(colours[i % 7]);
        p.drawText(x, 66, name.mid(i, 1));
        x += metrics.horizontalAdvance(name.at(i));
    }
    return image;
}

}

TIntro::TIntro(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_credit(creditPicture()), m_title(titlePicture())
{
    setObjectName(QStringLiteral("Intro"));
    setWindowTitle(QStringLiteral("Intro"));
    setFixedSize(ClientWidth, ClientHeight);
    // Without a screen the window keeps its default position.
    if (const QScreen *screen = this->screen())
        move(screen->geometry().center() - rect().center());
    Timer1.setSingleShot(true);
    Timer1.setInterval(3000);
    connect(&Timer1, &QTimer::timeout, this, &TIntro::Timer1Timer);
    Timer1.start();
    FormCreate();
}

QRegion TIntro::bookShape(int width, int height)
{
    // With the splash's 714 by 383, half is 357. The two ellipses spanning y 283 to 483 cut arches
    // out of the bottom. The strip from y 0 to 100 is removed, and the two ellipses spanning y 0
    // to 200 add back their upper halves as rounded page tops.
    const int half = width / 2;
    QRegion shape(0, 0, width, height);
    shape -= QRegion(QRect(QPoint(0, height - 100), QPoint(half, height + 100)), QRegion::Ellipse);
    shape -= QRegion(QRect(QPoint(half, height - 100), QPoint(width, height + 100)), QRegion::Ellipse);
    shape -= QRegion(QRect(QPoint(0, 0), QPoint(half, 100)));
    shape -= QRegion(QRect(QPoint(half, 0), QPoint(width, 100)));
    shape += QRegion(QRect(QPoint(0, 0), QPoint(half, 200)), QRegion::Ellipse);
    shape += QRegion(QRect(QPoint(half, 0), QPoint(width, 200)), QRegion::Ellipse);
    return shape;
}

void TIntro::FormCreate()
{
    setMask(bookShape(ClientWidth, ClientHeight));
}

void TIntro::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor teal(0, 128, 128);
    p.setPen(QPen(teal, 10));
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(0, 0, w, h);
    // The upper halves of the outline's four ellipses, so a teal line follows the curved edges.
    p.setBrush(Qt::NoBrush);
    for (const QRect &ellipse : {QRect(QPoint(0, h - 100), QPoint(w / 2, h + 100)),
                                 QRect(QPoint(w / 2, h - 100), QPoint(w, h + 100)), QRect(QPoint(0, 0), QPoint(w / 2, 200)),
                                 QRect(QPoint(w / 2, 0), QPoint(w, 200))})
        p.drawArc(ellipse, 0, 180 * 16);
    p.setPen(QPen(teal, 5));
    p.drawLine(w / 2, 100, w / 2, h);
    p.drawImage(QPoint(80, 56), m_credit);
    p.drawImage(QRect(384, 112, 312, 89), m_title);
}

void TIntro::closeEvent(QCloseEvent *event)
{
    if (mayClose())
        event->accept();
    else
        event->ignore();
}

void TIntro::Timer1Timer()
{
    // Stopping leaves the timer inactive, so mayClose turns true and the next close request is
    // accepted.
    Timer1.stop();
}
