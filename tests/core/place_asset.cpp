// Places the shipped content database in the user directories it inherits, found beside the
// program as the reader finds it, then ends. Run and killed midway by tst_content_asset.
#include "storage/file_util.h"
#include "test_support.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("velmora-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    return await(FileUtil::getCurrentDBPath()).isEmpty() ? 1 : 0;
}
