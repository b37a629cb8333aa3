/*
 * Builds the fixed-size about dialog: a credits panel showing a drawn picture and the credit
 * lines, set running at once, and an OK button that accepts. reject does nothing and the window
 * flags ask only for a title bar, so OK is the way to close it.
 */
#include "tabout.h"

#include "creditspanel.h"
#include "gradientcaption.h"
#include "theme.h"

#include <QPainter>
#include <QPushButton>

namespace {

QImage creditPicture()
{
    // Draws a small book and lamp on the list colour: drawPie with a span of 180*16 sixteenths of
    // a degree fills the upper half of the ellipse as the pages, and the line at x 172 is the
    // spine.
    QImage image(345, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Theme::listColor);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Theme::listTextColor, 3));
    p.setBrush(QColor(250, 245, 230));
    p.drawPie(QRectF(110, 30, 125, 70), 0, 180 * 16);
    p.drawLine(QPointF(172, 30), QPointF(172, 65));
    p.setBrush(QColor(250, 200, 60));
    p.drawEllipse(QRectF(160, 4, 24, 26));
    return image;
}

}

TAbout::TAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("ABOUT ORBIKAN"));
    setFixedSize(411, 468);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Theme::panelColor);
    setPalette(colours);
    setAutoFillBackground(true);

    SecretPanel1 = new CreditsPanel(this);
    SecretPanel1->setObjectName(QStringLiteral("SecretPanel1"));
    SecretPanel1->setGeometry(16, 16, 377, 401);
    SecretPanel1->setPicture(creditPicture());
    SecretPanel1->setLines(creditLines());
    SecretPanel1->setRunning(true);

    CoolBtn1 = new QPushButton(QStringLiteral("OK"), this);
    CoolBtn1->setObjectName(QStringLiteral("CoolBtn1"));
    CoolBtn1->setGeometry(16, 426, 377, 30);
    CoolBtn1->setFont(Theme::courierBold(16));
    connect(CoolBtn1, &QPushButton::clicked, this, &TAbout::CoolBtn1Click);
}

QStringList TAbout::creditLines()
{
    return {
        QStringLiteral("Команда ORBIKAN"),
        QStringLiteral("школьным учителям"),
        QStringLiteral("и их ученикам"),
        QString(),
        QStringLiteral("ORBIKAN"),
        QString(),
        QStringLiteral("Программа - оболочка для "),
        QStringLiteral("обучающих модулей"),
        QString(),
        QStringLiteral("Уроки, рисунки,"),
        QStringLiteral("звук и видео,"),
        QStringLiteral("тесты с оценкой"),
        QStringLiteral("и статистика"),
        QString(),
        QStringLiteral("Для Linux, на Qt"),
        QStringLiteral("Шрифт табло: DSEG7"),
        QStringLiteral("(SIL Open Font License)"),
    };
}

void TAbout::CoolBtn1Click()
{
    accept();
}

// Escape and a close request that reaches QDialog::closeEvent both arrive here, so leaving this
// empty keeps the dialog open until OK calls accept.
void TAbout::reject()
{
    // Escape is no way out: OK is.
}
