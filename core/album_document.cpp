#include "core/album_document.h"

#include <QUndoCommand>

namespace xc {

AlbumParts differingParts(const AlbumModel& a, const AlbumModel& b)
{
    AlbumParts parts;
    if (a.photos != b.photos || a.staging != b.staging || a.photoSwap != b.photoSwap)
        parts |= AlbumPart::Photos;
    if (a.catalogue != b.catalogue || a.landscapeTemplates != b.landscapeTemplates
        || a.portraitTemplates != b.portraitTemplates || a.advancedTemplates != b.advancedTemplates
        || a.landscapePool != b.landscapePool || a.landscapeSinglePool != b.landscapeSinglePool
        || a.portraitPool != b.portraitPool || a.portraitSinglePool != b.portraitSinglePool
        || a.scanPaths != b.scanPaths || a.scanNumbering != b.scanNumbering
        || a.scanParameters != b.scanParameters || a.scanMovies != b.scanMovies)
        parts |= AlbumPart::Templates;
    if (a.music != b.music)
        parts |= AlbumPart::Music;
    if (a.lyrics != b.lyrics)
        parts |= AlbumPart::Lyrics;
    if (a.karaoke != b.karaoke)
        parts |= AlbumPart::KaraokeStyles;
    if (a.textEffects != b.textEffects)
        parts |= AlbumPart::TextEffects;
    if (a.pictureEffects != b.pictureEffects)
        parts |= AlbumPart::PictureEffects;
    if (a.settings != b.settings)
        parts |= AlbumPart::Settings;
    return parts;
}

// One user action: the album before and after it. Whole snapshots cost little (the tables'
// texts are shared, not copied) and make redo repeat exactly what random draws and the clock
// gave the first time.
class AlbumStep : public QUndoCommand {
public:
    AlbumStep(AlbumDocument& document, const QString& name, AlbumModel before, AlbumModel after,
              AlbumParts parts, int mergeKey)
        : QUndoCommand(name), m_document(document), m_before(std::move(before)),
          m_after(std::move(after)), m_parts(parts), m_mergeKey(mergeKey)
    {
    }

    // The stack merges only steps of equal ids; only settings-only steps fold, since a table
    // change deserves its own undo.
    int id() const override { return m_mergeKey; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const AlbumStep*>(other);
        if (m_parts != AlbumPart::Settings || next->m_parts != AlbumPart::Settings)
            return false;
        m_after = next->m_after;
        setObsolete(!differingParts(m_before, m_after));
        return true;
    }

    void undo() override { m_document.bringBack(m_before, m_parts); }
    void redo() override
    {
        if (m_done)
            m_document.bringBack(m_after, m_parts);
        else
            m_document.show(m_after, m_parts);
        m_done = true;
    }

private:
    AlbumDocument& m_document;
    AlbumModel m_before;
    AlbumModel m_after;
    AlbumParts m_parts;
    int m_mergeKey;
    bool m_done = false;  // the first redo is the action itself
};

AlbumDocument::AlbumDocument(QObject* parent) : QObject(parent)
{
    // Enough to walk back an evening's trial and error; the oldest steps go first.
    m_undo.setUndoLimit(100);
    connect(&m_undo, &QUndoStack::indexChanged, this, &AlbumDocument::tellChanges);
}

void AlbumDocument::startFrom(AlbumModel album)
{
    m_undo.clear();
    m_album = std::move(album);
    m_undo.setClean();
    Q_EMIT changed(AlbumParts::fromInt(0xff));
}

void AlbumDocument::commit(const QString& actionName, AlbumModel after, int mergeKey)
{
    const AlbumParts parts = differingParts(m_album, after);
    if (!parts)
        return;
    // push() runs the step's redo, which shows `after`; the windows are told once the stack
    // has taken the step (a merged or cancelled-out step moves no index, so tell here too).
    m_undo.push(new AlbumStep(*this, actionName, m_album, std::move(after), parts, mergeKey));
    tellChanges();
}

void AlbumDocument::bringBack(const AlbumModel& album, AlbumParts parts)
{
    if (m_workingFiles)
        m_workingFiles(m_album, album);
    show(album, parts);
}

void AlbumDocument::show(const AlbumModel& album, AlbumParts parts)
{
    m_album = album;
    m_untold |= parts;
}

void AlbumDocument::tellChanges()
{
    if (m_untold)
        Q_EMIT changed(std::exchange(m_untold, AlbumParts()));
}

void AlbumDocument::setFilePath(const QString& path)
{
    if (path == m_filePath)
        return;
    m_filePath = path;
    Q_EMIT filePathChanged();
}

}  // namespace xc
