#pragma once

#include <QPointer>
#include <QWidget>
#include <utility>

// Windows opened modally over a window that may close meanwhile.
namespace ModalWindow
{

// Makes a window of type W owned by `owner`, lets `prepare` set it up, shows
// it modally and deletes it once it has closed; the answer of its exec().
// Held loosely while it is open: its owner may close and take it along.
template <typename W, typename Prepare> int exec(QWidget *owner, Prepare &&prepare)
{
    QPointer<W> window = new W(owner);
    std::forward<Prepare>(prepare)(*window);
    const int answer = window->exec();
    delete window;
    return answer;
}

template <typename W> int exec(QWidget *owner)
{
    return exec<W>(owner, [](W &) {});
}

} // namespace ModalWindow
