/*
 * Holds the one table of shell commands, built once on the first call, from which both windows
 * make their buttons, hints and menu items.
 */
#include "shellcommands.h"

const QList<ShellCommandEntry> &shellCommands()
{
    // The icon numbers do not follow the row order: Exit uses icon 2 but sits last. An empty menu
    // title, as for RefreshLists, leaves the command on the bar only; every other menu title must
    // be one of the menus the main window creates.
    static const QList<ShellCommandEntry> commands = {
        {ShellCommand::ChangeUser, 0, u"Поменять пользователя"_qs, u"Файл"_qs, u"Поменять пользователя"_qs,
         u"SpeedItem1"_qs, u"Поменять пользователя"_qs},
        {ShellCommand::FullScreen, 1, u"Полноэкранный режим"_qs, u"Вид"_qs, u"Полноэкранный режим"_qs,
         u"SpeedItem4"_qs, u"Полноэкранный режим"_qs},
        {ShellCommand::TestCreator, 3, u"Утилита Test Creator"_qs, u"Утилиты"_qs, u"Test Creator"_qs,
         u"SpeedItem5"_qs, u"Утилита Test Creator"_qs},
        {ShellCommand::StatProgram, 8, u"SpeedItem9|"_qs, u"Утилиты"_qs, u"Stat"_qs, u"SpeedItem9"_qs,
         u"SpeedItem9|"_qs},
        {ShellCommand::Statistics, 4, u"Статистика - тесты"_qs, u"Статистика"_qs, u"Тесты"_qs, u"SpeedItem2"_qs,
         u"Статистика - тесты"_qs},
        // The workspace's hint was written in lower case.
        {ShellCommand::RefreshLists, 7, u"Обновить списки"_qs, QString(), QString(), u"SpeedItem8"_qs,
         u"обновить списки"_qs},
        {ShellCommand::About, 5, u"О программе..."_qs, u"Справка"_qs, u"О программе"_qs, u"SpeedItem6"_qs,
         u"О программе..."_qs},
        {ShellCommand::Help, 6, u"Помощь"_qs, u"Справка"_qs, u"Справка"_qs, u"SpeedItem7"_qs, u"Помощь"_qs},
        {ShellCommand::Exit, 2, u"Выход"_qs, u"Файл"_qs, u"Выход"_qs, u"SpeedItem3"_qs, u"Выход"_qs},
    };
    return commands;
}
