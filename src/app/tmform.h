#pragma once

#include <QDialog>
#include <functional>

class GradientCaption;
class QLabel;
struct Session;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStatusBar;

// The module chooser: the folders of "Modules", the first line of the clicked module's "Info.txt",
// and OK. exec() gives Accepted once a module is chosen, Rejected when the user chose "Выход"
// (the only way on when no module can be chosen); the caller then ends the program.
class TMform : public QDialog
{
    Q_OBJECT

public:
    // Called at OK, after ModulePath and ModuleName are set, with the module's description line:
    // the main window fills its status bar and lists and starts its aphorisms there.
    using ChosenHook = std::function<void(const QString &description)>;

    // The module chosen goes into the session.
    TMform(Session &session, ChosenHook onChosen, QWidget *parent = nullptr);

    // Escape and the close command of the window frame end here; they are refused.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void ModulesMouseDown(const QListWidgetItem *item);
    void CoolBtn1Click();
    bool FormCloseQuery() const;

    bool anyModuleChoosable() const;

    QString modulesFolder() const;
    QString modulePath(const QString &moduleName) const;

    Session &m_session;
    ChosenHook m_onChosen;
    bool ModuleChosen = false;
    GradientCaption *m_caption;
    QListWidget *Modules;
    QStatusBar *StatusBar1;
    QLabel *m_description;
    QPushButton *CoolBtn1;
    QPushButton *m_exitButton;
};
