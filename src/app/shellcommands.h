#pragma once

#include <QList>
#include <QString>

// The commands of the main window's bar and menu and of the workspace's button column.
enum class ShellCommand { ChangeUser, FullScreen, TestCreator, StatProgram, Statistics, RefreshLists, About, Help, Exit };

// One command as both windows show it: its icon (CommandIcons), its hint, where the main window's
// menu holds it (no menu: a bar button only) and the workspace's button for it.
struct ShellCommandEntry
{
    ShellCommand command;
    int icon;
    QString hint;
    QString menu;
    QString menuItem;
    QString workspaceButton;
    QString workspaceHint;
};

// Every command in the order of the bar and of the button column.
const QList<ShellCommandEntry> &shellCommands();
