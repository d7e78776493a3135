#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace xc::test {

// Runs `action`, which opens a window and waits for it (exec), and answers the first modal
// window it opens as a user would, once that is on screen. True when a window was answered.
inline bool answeringModal(const std::function<void(QDialog&)>& answer, const std::function<void()>& action)
{
    bool answered = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        poll.stop();
        answered = true;
        answer(*window);
    });
    poll.start();
    action();
    return answered;
}

}  // namespace xc::test
