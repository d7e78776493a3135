/*
 * A fixture that starts an album model on a test tree, copies the sample .jpg files from the built
 * data into the photo folder and imports them with a scripted random source, so that template
 * choices come out the same on every run. named finds a catalogue template by its package file
 * name, and thumbnailsByPhoto records each row's board thumbnail bytes under that row's photo
 * path. expectConsistentAlbum checks a model against the files on disk: group and sequence
 * numbering, each group's slots and fitted pictures, its decoded movie, the work-area folders and
 * the board thumbnails. Thumbnails taken before an edit are compared after it by photo path, not
 * by row.
 */
#include "tests/photos/sample_album.h"

#include "core/progress.h"
#include "core/workspace.h"
#include "photos/board_thumbnails.h"
#include "photos/photo_import.h"
#include "templates/classification.h"
#include "templates/package_codec.h"
#include "templates/startup.h"
#include "tests/photos/photo_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace xc::test {

SampleAlbum::SampleAlbum()
{
    // Sets up the model from the workspace before the import below uses it.
    startUp(model, tree.workspace());
    const QDir samples(builtPath(QStringLiteral("smxcwjj/samples")));
    // The QDir::Name sort fixes the order of paths, and with it the row order that the
    // templateFolder check below depends on.
    for (const QString& name : samples.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        const QString copy = photoDir.filePath(name);
        QFile::copy(samples.filePath(name), copy);
        paths << copy;
    }
    // Medium rule over L1 L2 L3 P1 … P4: L1 draws the 2-slot 13 and takes L2, L3 draws 01,
    // P1 draws the 2-slot 15 and takes P2, P3 draws 07, P4 draws 08.
    ScriptedRandom random({8, 0, 6, 0, 1});
    const Status imported = importPhotos(model, tree.workspace(), paths, noProgress(), random).status();
    EXPECT_TRUE(imported.ok()) << imported.error().toStdString();
    // Seven rows: rows 1 and 2 share group 1, row 3 is group 2, rows 4 and 5 share group 3, and
    // rows 6 and 7 are groups 4 and 5.
    EXPECT_EQ(column(model.photos, &PhotoRecord::templateFolder), (QStringList{"1", "1", "2", "3", "3", "4", "5"}));
}

// Returns the first template whose package name, without its last suffix, equals stem; with no
// match it records a non-fatal failure and returns the first catalogue entry.
const TemplateRecord& SampleAlbum::named(const QString& stem) const
{
    for (const TemplateRecord& t : model.catalogue) {
        if (QFileInfo(t.package).completeBaseName() == stem)
            return t;
    }
    ADD_FAILURE() << "no template " << stem.toStdString();
    return model.catalogue[0];
}

// Board thumbnails are numbered from 1, so row 0 reads thumbnail 1.
QMap<QString, QByteArray> SampleAlbum::thumbnailsByPhoto() const
{
    QMap<QString, QByteArray> thumbnails;
    for (qsizetype row = 0; row < model.photos.count(); ++row)
        thumbnails.insert(model.photos[row].path, readFile(boardThumbnailPath(tree.workspace(), model.settings, row + 1)));
    return thumbnails;
}

// Groups must be named "1" to "n" in the order of their first photo. For the column 1 1 2 3 3 4 5,
// groups is 1..5 and templateCounter must be "5".
void expectConsistentAlbum(const AlbumModel& model, const TestTree& tree, const QMap<QString, QByteArray>& thumbnailsByPhoto)
{
    const Workspace& workspace = tree.workspace();
    const PhotoTable& photos = model.photos;
    QStringList groups;
    for (const PhotoRecord& row : photos) {
        if (!groups.contains(row.templateFolder))
            groups << row.templateFolder;
    }
    QStringList numbers, seqs;
    for (int n = 1; n <= groups.size(); ++n)
        numbers << QString::number(n);
    for (qsizetype i = 1; i <= photos.count(); ++i)
        seqs << QString::number(i);
    EXPECT_EQ(groups, numbers) << "groups in order of their first photo";
    EXPECT_EQ(model.settings.templateCounter, QString::number(groups.size()));
    EXPECT_EQ(column(photos, &PhotoRecord::seq), seqs);

    // Holds the decoded packages and is deleted when the check ends.
    QTemporaryDir scratch;
    for (const QString& group : groups) {
        QList<const PhotoRecord*> members;
        for (const PhotoRecord& row : photos) {
            if (row.templateFolder == group)
                members << &row;
        }
        // Each member is checked against the slot lists of the group's first row.
        const PhotoRecord& first = *members.first();
        const QStringList orientations = parseSlotList(first.templateOrientations);
        const QStringList widths = parseSlotList(first.templateWidths), heights = parseSlotList(first.templateHeights);
        EXPECT_EQ(members.size(), first.templatePhotoCount.toInt()) << "group " << group.toStdString();
        QSet<QString> slotNames;
        for (const PhotoRecord* row : members) {
            EXPECT_EQ(row->templatePackage, first.templatePackage) << "group " << group.toStdString();
            EXPECT_EQ(row->templateIndex, first.templateIndex);
            slotNames.insert(row->slotName);
            // The slot number follows the first eight characters of the name and counts from 1:
            // "picture_3" gives k = 2.
            const qsizetype k = row->slotName.mid(8).toInt() - 1;
            // A failed ASSERT here leaves the whole check, because the lists below are indexed by
            // k.
            ASSERT_TRUE(k >= 0 && k < orientations.size()) << row->slotName.toStdString();
            const QString slot = orientations[k];
            // An either slot takes any photo; otherwise a portrait slot must hold a portrait photo
            // and any other slot a non-portrait one.
            EXPECT_TRUE(slot == kw::slotEither || (slot == kw::slotPortrait) == (row->orientation == kw::portraitPhoto))
                << row->name.toStdString() << " in a " << slot.toStdString() << " slot";
            EXPECT_EQ(row->slotWidth, widths[k]);
            EXPECT_EQ(row->slotHeight, heights[k]);
            const QImage fitted = loadPicture(instanceFolderPath(workspace, group) + row->slotName + model.settings.ext2);
            EXPECT_FALSE(fitted.isNull()) << "picture of " << row->name.toStdString();
            // Only a positive slot width fixes the size of the fitted picture.
            if (widths[k].toInt() > 0) {
                EXPECT_EQ(fitted.size(), QSize(widths[k].toInt(), heights[k].toInt())) << row->name.toStdString();
            }
        }
        // No two members of a group may share a slot.
        EXPECT_EQ(slotNames.size(), members.size()) << "distinct slots in group " << group.toStdString();
        const QString decoded = scratch.filePath(QStringLiteral("movie_") + group);
        // The movie in the instance folder must match, byte for byte, the movie decoded from the
        // group's package.
        ASSERT_TRUE(decodePackage(first.templatePackage, scratch.filePath(QStringLiteral("layer")), decoded).ok());
        EXPECT_EQ(readFile(instanceFolderPath(workspace, group) + instanceMovieName(group, model.settings.ext1)), readFile(decoded))
            << "movie of group " << group.toStdString();
    }
    // Sorted by name, so the expected list is sorted too; "tp_wjj_10" sorts before "tp_wjj_2".
    QStringList folders = QDir(workspace.path(paths::templateWorkArea)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    folders.removeAll(QStringLiteral("tp_wjj_zuihou"));
    QStringList expectedFolders;
    for (const QString& group : groups)
        expectedFolders << QStringLiteral("tp_wjj_") + group;
    expectedFolders.sort();
    EXPECT_EQ(folders, expectedFolders);
    EXPECT_TRUE(QDir(workspace.path(paths::templateRoot)).entryList({QStringLiteral("mb_*")}, QDir::Dirs).isEmpty())
        << "no staging folder left behind";

    // One thumbnail file per photo, with none left over from earlier rows.
    EXPECT_EQ(QDir(workspace.path(paths::photoThumbnails)).entryList(QDir::Files).size(), photos.count());
    for (qsizetype row = 0; row < photos.count(); ++row)
        EXPECT_EQ(readFile(boardThumbnailPath(workspace, model.settings, row + 1)), thumbnailsByPhoto.value(photos[row].path))
            << "thumbnail " << row + 1;
}

}  // namespace xc::test
