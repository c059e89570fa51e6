#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include "shell/shell_namespace.h"

namespace velari::shell {

// What a kept first frame was drawn for: the window's size in device pixels
// and the program that drew it (its file's size and time, and Qt's version),
// so that a new build or another window size never shows an old picture.
struct FirstFrameKey {
    QSize pixels;
    QByteArray program;

    friend bool operator==(const FirstFrameKey&, const FirstFrameKey&) = default;
};

// The key for a window of that many device pixels, drawn by this program.
[[nodiscard]] FirstFrameKey firstFrameKey(const QSize& pixels);

// A kept frame's file as read, before the window it is for is known: its
// key and its picture (null when there is none or the file is damaged).
// Reentrant: a start reads it on another thread while Qt starts up.
struct KeptFrameFile {
    FirstFrameKey key;
    QImage frame;
};
[[nodiscard]] KeptFrameFile readKeptFrameFile(const QString& file);

// The frame kept in file for key; a null image when there is none, it is for
// another key, or the file is damaged.
[[nodiscard]] QImage readFirstFrame(const QString& file, const FirstFrameKey& key);
// The frame of a file read before, as readFirstFrame gives it for key.
[[nodiscard]] QImage keptFrameFor(const KeptFrameFile& kept, const FirstFrameKey& key);

// Keeps frame (32 bits a pixel, key.pixels large) in file, replacing it whole
// or not at all. False when it could not be written.
bool writeFirstFrame(const QString& file, const FirstFrameKey& key, const QImage& frame);

// The window's page until the shell is in: the kept picture of the shell's
// first frame when there is one for the window's size, else nothing over
// the window's background.
class FirstFramePage final : public QWidget {
public:
    explicit FirstFramePage(QWidget* parent = nullptr);

    void setFrame(QImage frame);
    // Whether it draws a kept frame at its size now.
    [[nodiscard]] bool showsFrame() const;
    // Whether it has been painted in a frame yet.
    [[nodiscard]] bool hasPainted() const { return m_painted; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_frame;
    bool m_painted = false;
};

} // namespace velari::shell
