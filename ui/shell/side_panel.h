#pragma once

#include <QWidget>

class QLabel;

namespace xc {
struct AlbumModel;
}

namespace xc::ui {

struct SidePreview;

// The side panel of the main window: what the album holds (counts of photos, songs, lyrics, text
// and picture effects), the output settings, a preview of the selected item and a slowly
// scrolling help text. The main window refreshes the counts when the album changes and sets the
// preview when the selection or the boards change; its status timer scrolls the help.
class SidePanel : public QWidget {
    Q_OBJECT
public:
    explicit SidePanel(QWidget* parent = nullptr);

    // Counts and setting labels from the model.
    void refresh(const AlbumModel& model);
    // Scrolls the help text up by one pixel; it starts again 50 pixels from the top once it has
    // scrolled out completely.
    void scrollHelp();
    int helpTop() const;

    // The box the selected photo's preview is fitted into.
    QSize previewBox() const;
    // Shows `preview`, or the empty preview with its caption when there is nothing to show.
    void showPreview(const SidePreview& preview);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:

    QLabel* m_photos;
    QLabel* m_music;
    QLabel* m_lyrics;
    QLabel* m_textEffects;
    QLabel* m_pictureEffects;
    QLabel* m_quality;
    QLabel* m_tvSystem;
    QLabel* m_albumLength;
    QWidget* m_previewPanel;
    QLabel* m_previewCaption;
    QLabel* m_preview;
    QWidget* m_helpViewport;
    QLabel* m_help;
};

// The side panel's texts for the album settings.
QString qualityLabel(const QString& quality);
QString tvSystemLabel(const QString& tvSystem);
// What sets the album's length as the render takes it (music only when there is music).
QString albumLengthLabel(const AlbumModel& model);

}  // namespace xc::ui
