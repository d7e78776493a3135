#pragma once

#include "core/album_settings.h"
#include "ui/shell/framed_dialog.h"

namespace xc {
class AlbumDocument;
struct AlbumModel;
}  // namespace xc

namespace xc::ui {

// "其它设置": TV system, picture quality and how later imports crop landscape and portrait
// photos. Each choice is applied to the album at once as its own step (the window has no cancel).
class OtherSettingsWindow : public FramedDialog {
    Q_OBJECT
public:
    explicit OtherSettingsWindow(AlbumDocument& document, QWidget* parent = nullptr);
};

// "歌词类型选择": which lyrics an album shows when it has both LRC lyrics and karaoke scripts;
// it opens on "两种歌词都使用" every time.
class LyricsTypeWindow : public FramedDialog {
    Q_OBJECT
public:
    explicit LyricsTypeWindow(QWidget* parent = nullptr);
    const QString& choice() const { return m_choice; }

private:
    QString m_choice;
};

// "相册时长": whether the photos or the music set the album's length, and the two loop options.
// The choices are made on a copy of the settings, which the caller applies when the window is
// left, by "确定" or by closing it.
class AlbumLengthWindow : public FramedDialog {
    Q_OBJECT
public:
    // Without songs the options shown return to their defaults first.
    explicit AlbumLengthWindow(const AlbumModel& model, QWidget* parent = nullptr);
    const AlbumSettings& edited() const { return m_edited; }

private:
    AlbumSettings m_edited;
};

}  // namespace xc::ui
