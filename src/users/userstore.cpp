/*
 * Maps class names and surnames to folders and .ini files under the Users folder, and refuses
 * names that could not be a single path component or that would look like another name. Every
 * lookup lists the folder on disk and reuses an entry that is equal apart from letter case after
 * NFC normalisation, so writes land in the existing folder or file. New names get the full
 * nameProblem check, while names read back for sign-in get only the path checks. Passwords go
 * through PasswordHash.
 */
#include "userstore.h"

#include "apperror.h"
#include "captionorder.h"
#include "folderlisting.h"
#include "passwordhash.h"
#include "paths.h"

#include <QDir>

#include <algorithm>

namespace {

const QByteArray optionsSection = QByteArrayLiteral("Options");
const QByteArray passwordKey = QByteArrayLiteral("Password");
const QString userFileSuffix = u".ini"_qs;

void requireSafe(const QString &problem)
{
    if (!problem.isEmpty())
        throw AppError(problem);
}

QString normalized(const QString &name)
{
    // NFC makes a name typed with combining marks equal to its precomposed form; for example, "e"
    // followed by a combining diaeresis equals "ë".
    return name.normalized(QString::NormalizationForm_C);
}

bool isBlank(QChar c)
{
    // Tab counts too, since it is not in the Unicode space-separator category.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

bool hasBlankEnds(const QString &name)
{
    return !name.isEmpty() && (isBlank(name.front()) || isBlank(name.back()));
}

// Characters that show nothing or turn the text around: a name holding them looks like another.
bool holdsInvisible(const QString &name)
{
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) {
        const auto category = c.category();
        return category == QChar::Other_Format || category == QChar::Separator_Line
               || category == QChar::Separator_Paragraph;
    });
}

// The name in `names` that equals `name` apart from letter case, or the name itself.
QString matching(const QStringList &names, const QString &name)
{
    // Both sides are normalized before the case-insensitive comparison, so a precomposed spelling
    // and a decomposed one match.
    const QString wanted = normalized(name);
    const auto found = std::find_if(names.cbegin(), names.cend(), [&](const QString &candidate) {
        return normalized(candidate).compare(wanted, Qt::CaseInsensitive) == 0;
    });
    // With no match the normalized name is returned, so a new entry is created in NFC; for
    // example, "ivanov" checked against ["Ivanov"] gives "Ivanov".
    return found == names.cend() ? wanted : *found;
}

struct NameWords
{
    QString empty;
    QString blankEnds;
    QString invisible;
    QString notPlain;
    QString tooLong;
};

enum class NameUse { New, Existing };

// A name already on disk is read as it is, blanks and all, as long as it stays in its folder;
// only a new one must not look like another.
QString nameProblem(const QString &typed, const NameWords &words, NameUse use = NameUse::New)
{
    const QString name = normalized(typed);
    if (name.isEmpty())
        return words.empty;
    if (use == NameUse::New && hasBlankEnds(name))
        return words.blankEnds;
    if (use == NameUse::New && holdsInvisible(name))
        return words.invisible;
    if (!Paths::isPlainName(name))
        return words.notPlain.arg(name);
    if (!Paths::fitsFileSystem(name))
        return words.tooLong;
    return {};
}


const NameWords &classNameWords()
{
    static const NameWords words{
        u"Введите название класса"_qs,
        u"Название класса не может начинаться или кончаться пробелом"_qs,
        u"В названии класса есть невидимые символы (нулевой ширины, смены направления или "
        u"разрыва строки): наберите его заново"_qs,
        u"Недопустимое название класса «%1»: нельзя использовать «.», «..», "
        u"символы / и \\ и управляющие символы"_qs,
        u"Слишком длинное название класса: сократите его"_qs,
    };
    return words;
}

const NameWords &surnameWords()
{
    static const NameWords words{
        u"Введите фамилию"_qs,
        u"Фамилия не может начинаться или кончаться пробелом"_qs,
        u"В фамилии есть невидимые символы (нулевой ширины, смены направления или "
        u"разрыва строки): наберите её заново"_qs,
        u"Недопустимая фамилия «%1»: нельзя использовать «.», «..», "
        u"символы / и \\ и управляющие символы"_qs,
        u"Слишком длинная фамилия: сократите её"_qs,
    };
    return words;
}

}

UserStore::UserStore(const QString &appDir)
    : m_appDir(appDir)
{
}

QString UserStore::usersFolder() const
{
    return Paths::join(m_appDir, u"\\Users"_qs);
}

QString UserStore::classFolder(const QString &className) const
{
    // The class is resolved against the folders on disk first, so a name that differs only in case
    // yields the existing folder's path.
    return usersFolder() + u'/' + existingClass(className);
}

QString UserStore::existingClass(const QString &className) const
{
    // Hidden folders are included in this search, unlike in the flags ListClasses passes, so a
    // hidden class folder is matched instead of being created a second time.
    return matching(FolderListing::names(usersFolder(), u"*"_qs, FolderListing::Folders | FolderListing::Hidden),
                    className);
}

QString UserStore::userFile(const QString &classFolder, const QString &surname)
{
    // Every kind of entry is listed, so a folder or hidden file named like the user file is
    // matched too.
    const auto everyKind = FolderListing::Files | FolderListing::Folders | FolderListing::Hidden | FolderListing::System;
    const QStringList files = FolderListing::names(classFolder, u"*"_qs + userFileSuffix, everyKind);
    const QString file = matching(files, normalized(surname) + userFileSuffix);
    return classFolder + u'/' + file;
}

bool UserStore::hasUser(const QString &className, const QString &surname) const
{
    return QFileInfo::exists(userFile(classFolder(className), surname));
}

QStringList UserStore::ListClasses() const
{
    QStringList names = FolderListing::names(usersFolder(), u"*.*"_qs, FolderListing::Folders);
    CaptionOrder::sort(names);
    return names;
}

QStringList UserStore::ListUsers(const QString &className) const
{
    // A class name that could not be a folder in the Users folder lists nobody rather than
    // throwing.
    if (!nameProblem(className, classNameWords(), NameUse::Existing).isEmpty())
        return {};
    QStringList names;
    const auto everyKind = FolderListing::Files | FolderListing::Folders | FolderListing::Hidden | FolderListing::System;
    for (const QString &name : FolderListing::names(classFolder(className), u"*.ini*"_qs, everyKind))
        names.append(name.chopped(4));
    CaptionOrder::sort(names);
    return names;
}

QString UserStore::classNameProblem(const QString &className)
{
    return nameProblem(className, classNameWords());
}

QString UserStore::surnameProblem(const QString &surname)
{
    return nameProblem(surname, surnameWords());
}

QString UserStore::MakeClassFolder(const QString &className) const
{
    requireSafe(classNameProblem(className));
    const QString folder = classFolder(className);
    // Without the Users folder nothing is made, but the path is still returned.
    if (QDir(usersFolder()).exists())
        QDir().mkdir(folder);
    return folder;
}

void UserStore::SetPassword(const QString &classFolder, const QString &surname, const QString &password) const
{
    requireSafe(surnameProblem(surname));
    ProfileFile user(userFile(classFolder, surname));
    // An empty password stores an empty value, which verify accepts only for an empty typing.
    user.WriteString(optionsSection, passwordKey, PasswordHash::make(password));
}

ProfileFile UserStore::OpenUser(const QString &className, const QString &surname) const
{
    // Existing names skip the blank and invisible checks, so a learner whose name on disk holds
    // such characters can still sign in.
    requireSafe(nameProblem(className, classNameWords(), NameUse::Existing));
    requireSafe(nameProblem(surname, surnameWords(), NameUse::Existing));
    return ProfileFile(userFile(classFolder(className), surname));
}

bool UserStore::CheckPassword(const ProfileFile &user, const QString &typed)
{
    if (!user.exists())
        return false;
    // A missing Password key reads as empty, which matches only an empty typing.
    return PasswordHash::verify(user.ReadString(optionsSection, passwordKey, QByteArray()), typed);
}
