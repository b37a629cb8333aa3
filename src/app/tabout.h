#pragma once

#include <QDialog>

class CreditsPanel;
class QPushButton;

// The about window: credit lines scrolling through continuously, and OK.
class TAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TAbout(QWidget *parent = nullptr);

    static QStringList creditLines();

    CreditsPanel *SecretPanel1;
    QPushButton *CoolBtn1;

public Q_SLOTS:
    void CoolBtn1Click();

protected:
    void reject() override;
};
