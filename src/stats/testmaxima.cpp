#include "testmaxima.h"

#include "apperror.h"
#include "folderlisting.h"
#include "questionanalysis.h"

TestMaxima::TestMaxima(const QString &appDir)
    : m_appDir(appDir)
{
}

std::optional<qint32> TestMaxima::of(const QString &module, const QString &title)
{
    auto found = m_modules.find(module);
    if (found == m_modules.end())
        found = m_modules.insert(module, read(module));
    return found->value(title);
}

TestMaxima::Titles TestMaxima::read(const QString &module) const
{
    QString folder;
    try {
        folder = QuestionAnalysis::testsFolder(m_appDir, module);
    } catch (const AppError &) {
        return {};  // a name that leads out of the modules folder has no tests
    }
    Titles titles;
    for (const QFileInfo &file : FolderListing::list(folder, u"*.ini"_qs, FolderListing::Files)) {
        const QuestionAnalysis test(folder, {module, file.fileName(), {}, {}, {}}, {});
        if (!test.testFound())
            continue;
        std::optional<qint32> maximum = 0;
        for (const QuestionAnalysis::Question &question : test.questions()) {
            if (!question.maximum)
                maximum.reset();
            else if (maximum)
                *maximum += *question.maximum;
        }
        // Two files of one title: which one a result came from cannot be told.
        titles.insert(test.title(), titles.contains(test.title()) ? std::nullopt : maximum);
    }
    return titles;
}
