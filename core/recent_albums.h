#pragma once

#include <QString>
#include <QStringList>

namespace xc {

// The albums most recently opened or saved, newest first, kept in a small text file (one path a
// line) so every run offers them. The file is read on every question, so two runs open at once
// see each other's albums; a damaged or missing file is an empty list.
class RecentAlbums {
public:
    static constexpr qsizetype limit = 10;

    // <XDG_CONFIG_HOME or ~/.config>/xiangce/recent-albums
    static QString defaultFile();

    explicit RecentAlbums(QString file = defaultFile());

    QStringList paths() const;
    // Puts `path` first (once), keeping at most `limit`. A list that cannot be written is only
    // not remembered: nothing the user made depends on it.
    void add(const QString& path);
    void remove(const QString& path);

private:
    void write(const QStringList& paths) const;

    QString m_file;
};

}  // namespace xc
