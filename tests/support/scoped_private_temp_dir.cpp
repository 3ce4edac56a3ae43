#include "support/scoped_private_temp_dir.h"

#include "core/utils/app_paths.h"

namespace testsupport {

ScopedPrivateTempDir::ScopedPrivateTempDir()
{
    AppPaths::setPrivateTempDirForTesting(path());
}

ScopedPrivateTempDir::~ScopedPrivateTempDir()
{
    AppPaths::setPrivateTempDirForTesting(QString());
}

QString ScopedPrivateTempDir::path() const
{
    // A folder that does not exist yet: the application creates its private folder itself.
    return m_root.path() + QStringLiteral("/private");
}

}  // namespace testsupport
