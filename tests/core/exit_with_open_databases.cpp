// Opens both databases in the user directories it inherits and ends with them still open, as
// the reader does when its window closes. Run by tst_repo, which expects a clean exit.
#include "storage/file_util.h"
#include "storage/repo.h"
#include "test_support.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("velmora-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    FileUtil::setAssetDirForTesting(QStringLiteral(VELMORA_FIXTURE_DIR));
    return await(Repo::dbMain()) && await(Repo::dbBookmark()) ? 0 : 1;
}
