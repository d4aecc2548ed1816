#pragma once
// Reads a long list a slice at a time whenever the event loop is idle: the
// window is usable after the first slice, and a key pressed meanwhile waits
// for one slice at most, a few milliseconds.

#include <QObject>
#include <QTimer>

#include <functional>

class IdleSliceReader : public QObject {
public:
    // `readNext` reads one slice and says whether more may follow; the
    // reading stops by itself after the one that says no.
    IdleSliceReader(QObject *parent, std::function<bool()> readNext);

    void start() { m_idle.start(); }
    void stop() { m_idle.stop(); }
    bool isActive() const { return m_idle.isActive(); }
    // Reads what is left now, at least one slice.
    void finish();

private:
    void readOne();

    std::function<bool()> m_readNext;
    QTimer m_idle; // times out whenever no event waits
};
