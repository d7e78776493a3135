/*
 * Checks that undoing and then redoing a photo crop or a template change leaves the album
 * rendering a byte-identical AVI file. The test builds a two-photo album in a built data tree,
 * starts a document from it, and watches its working files so that every restore error is
 * collected. Each action is done as one undo step, rendered, undone, redone and rendered again.
 * The two outputs are compared, then the action is undone once more so the next action starts from
 * the first album.
 */
#include "core/album_document.h"
#include "core/keywords.h"
#include "core/progress.h"
#include "photos/photo_crop.h"
#include "photos/photo_import.h"
#include "photos/template_change.h"
#include "photos/working_files.h"
#include "render/render_job.h"
#include "templates/startup.h"
#include "tests/photos/photo_fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace xc;
using namespace xc::test;

namespace {

// An action undone and redone renders the very file it rendered when first done: the working
// files it brings back are the ones the action made. A crop and a template change, the two whose
// files (slot pictures, a decoded movie) undo takes back from aside or makes again.
TEST(UndoRender, ARedoneActionRendersTheSameFileAsTheFirstDo)
{
    const TestTree tree(TestTree::Contents::BuiltDataTree);
    const Workspace& ws = tree.workspace();
    QTemporaryDir dir;
    AlbumModel album;
    startUp(album, ws);
    QStringList photos;
    for (int i = 0; i < 2; ++i)
        photos << writePhoto(dir.path(), QStringLiteral("P%1.jpg").arg(i + 1), {320, 240}, 1, QColor::fromHsv(i * 180, 220, 220));
    ASSERT_TRUE(importPhotos(album, ws, photos, noProgress(), *seededRandomSource(3)).status().ok());
    // The output kind is set before startFrom, so the document's album renders to AVI.
    album.settings.outputKind = kw::kindAvi;

    AlbumDocument document;
    document.startFrom(album);
    QStringList failures;
    // Each error reported while restoring working files is kept and checked at the end.
    followWorkingFiles(document, ws, [&](const Status& s) { failures << s.error(); });
    // Renders the document's current album at 160 × 88 to the temporary folder and returns the
    // file's bytes; a failed render is recorded as a test failure.
    const auto render = [&](const QString& name) {
        const QString output = dir.filePath(name + QStringLiteral(".avi"));
        RenderJob job(document.album(), ws, RenderRequest{output, QSize(160, 88)});
        const RenderResult result = job.run();
        EXPECT_TRUE(result.ok()) << result.error.toStdString();
        return readFile(output);
    };

    const std::pair<const char*, std::function<void(AlbumModel&)>> actions[] = {
        {"相片剪裁", [&](AlbumModel& a) {
             ASSERT_TRUE(setPhotoCrops(a, ws, {{1, PhotoCrop{QRect(40, 30, 160, 120), 1}}}).ok());
         }},
        {"更换模板", [&](AlbumModel& a) {
             for (const TemplateRecord& t : a.landscapeTemplates) {
                 // Skips templates from the photo's own package and stops at the first one that
                 // changeTemplate accepts.
                 if (t.package != a.photos[0].templatePackage && changeTemplate(a, ws, 0, t, *seededRandomSource(5)).ok())
                     return;
             }
             ADD_FAILURE() << "no other template takes the photo";
         }},
    };
    for (const auto& [name, edit] : actions) {
        SCOPED_TRACE(name);
        document.change(QString::fromUtf8(name), edit);
        // The action must have made exactly one step, so the undo and redo below work on it.
        ASSERT_EQ(document.undoStack().index(), 1);
        const QByteArray done = render(QStringLiteral("done"));
        document.undoStack().undo();
        document.undoStack().redo();
        const QByteArray redone = render(QStringLiteral("redone"));
        EXPECT_FALSE(done.isEmpty());
        EXPECT_TRUE(done == redone);
        // Returns to the first album so the next action also starts at index 0.
        document.undoStack().undo();
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

}  // namespace
