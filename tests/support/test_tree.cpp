/*
 * Implements the temporary AppDir helpers. The constructor can fill the temporary folder with
 * copies of the built smxcwjj and yinyuegeci folders. The free functions read and write files,
 * copy folders recursively, and build paths under the source and build folders fixed at compile
 * time.
 */
#include "tests/support/test_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace xc::test {

// m_workspace is initialised from m_dir's path, so m_dir must stay declared before m_workspace in
// the class.
TestTree::TestTree(Contents contents) : m_workspace(m_dir.path())
{
    if (contents == Contents::BuiltDataTree) {
        copyTree(builtPath("smxcwjj"), path("smxcwjj"));
        copyTree(builtPath("yinyuegeci"), path("yinyuegeci"));
    }
}

void TestTree::writeFile(const QString& relative, const QByteArray& bytes) const
{
    test::writeFile(path(relative), bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are created first. The write counts as done only when every byte was written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString sourcePath(const QString& relative) { return QStringLiteral(XC_SOURCE_DIR "/") + relative; }
QString builtPath(const QString& relative) { return QStringLiteral(XC_BIN_DIR "/") + relative; }

bool copyTree(const QString& from, const QString& to)
{
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    bool ok = true;
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        // The copy runs before ok is tested, so one failure never skips the entries after it and
        // is still reported at the end. QFile::copy does not overwrite, so an existing target
        // counts as a failure.
        ok = (entry.isDir() ? copyTree(entry.absoluteFilePath(), target)
                            : QFile::copy(entry.absoluteFilePath(), target)) && ok;
    }
    return ok;
}

}  // namespace xc::test
