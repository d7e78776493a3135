/*
 * Tests the recent-albums list kept in a file: newest first, each path once, capped at
 * RecentAlbums::limit. A damaged file read back keeps only usable absolute paths.
 */
#include "core/recent_albums.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace xc {
namespace {

TEST(RecentAlbums, NewestFirstOnceEachAtMostTen)
{
    QTemporaryDir dir;
    RecentAlbums recent(dir.filePath("config/recent-albums"));  // its folder is made on the first write
    EXPECT_TRUE(recent.paths().isEmpty());
    for (int i = 0; i < 12; ++i)
        recent.add(QStringLiteral("/相册/%1.xcalbum").arg(i));
    // After twelve adds the list holds 11 down to 2. Reopening 5 moves it to the front without
    // growing the list, so 0 and 1 are gone.
    recent.add(QStringLiteral("/相册/5.xcalbum"));  // opened again: first, and once
    const QStringList paths = recent.paths();
    ASSERT_EQ(paths.size(), RecentAlbums::limit);
    EXPECT_EQ(paths.first(), QStringLiteral("/相册/5.xcalbum"));
    EXPECT_EQ(paths[1], QStringLiteral("/相册/11.xcalbum"));
    EXPECT_EQ(paths.count(QStringLiteral("/相册/5.xcalbum")), 1);
    EXPECT_FALSE(paths.contains(QStringLiteral("/相册/1.xcalbum")));  // the oldest fell off
    recent.remove(QStringLiteral("/相册/5.xcalbum"));
    EXPECT_EQ(recent.paths().first(), QStringLiteral("/相册/11.xcalbum"));
}

TEST(RecentAlbums, ADamagedListKeepsOnlyWhatIsAPath)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("recent-albums"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A relative path, an empty line, a repeat and a line of bytes that are not valid text are
    // each dropped.
    file.write("relative.xcalbum\n\n/a.xcalbum\n/a.xcalbum\n\xff\xfe\n/b.xcalbum");
    file.close();
    EXPECT_EQ(RecentAlbums(file.fileName()).paths(), (QStringList{"/a.xcalbum", "/b.xcalbum"}));
}

}  // namespace
}  // namespace xc
