/*
 * Sorts a lesson link's target into a bookmark, an outside link or a refused one by its form
 * alone.
 */
#include "lessonlink.h"

#include <QUrl>

namespace LessonLink {

Kind kindOf(const QString &target)
{
    // A lone "#" is no bookmark: it parses as a URL without a scheme and is refused.
    if (target.size() > 1 && target.startsWith(u'#'))
        return Kind::Bookmark;
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isValid())
        return Kind::Refused;
    const QString scheme = url.scheme().toLower();
    // Web links need a host and mail links an address.
    if ((scheme == u"http" || scheme == u"https") && !url.host().isEmpty())
        return Kind::Outside;
    if (scheme == u"mailto" && !url.path().isEmpty())
        return Kind::Outside;
    return Kind::Refused;
}

}
