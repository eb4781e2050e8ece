// One copy of the program per data folder. Two copies in one folder (a
// launcher at login and a start from the menu) would each save their own
// pet over the other's. The first copy holds a kernel lock on a file in
// the folder ("dragon.dat.lock") and listens on a local socket named after
// the folder; a second copy finds the lock held, asks the first over the
// socket to bring its pet to the front, and ends without reading or
// writing "dragon.dat".
//
// The kernel lets go of the lock when its process ends, however it ends
// (killed, crashed, its display gone), so whatever a dead copy left under
// that name (an empty or damaged file, a lock written on another machine)
// never keeps the user from the pet; a name that is no file at all (a
// link, a folder) is cleared away, or else the socket alone guards the
// folder.
//
// The socket is a plain Unix one in the abstract namespace (no file behind
// it), watched by the event loop: Qt's network module, with the Kerberos
// and proxy libraries it brings along, would cost the program more memory
// than all its pictures for this one line of talk. Every peer is served a
// little at a time as its bytes arrive, so no caller, however many or
// however slow, holds the window up.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace desktop {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Owner,       // this copy owns the folder
        AnotherRuns, // another copy owns it, and answered: it shows its pet
        NoAnswer     // a live copy holds the folder but did not answer
    };

    // `folder` is the data folder ("dragon.dat"'s folder).
    // `lockFileName`: the lock's name in `folder`.
    SingleInstance(const QString& folder, const QString& lockFileName);
    ~SingleInstance() override;

    // Takes the folder, or asks the copy that holds it to show itself. A
    // folder where no lock can be made (read-only) is guarded by the socket
    // alone.
    Claim claim();

    // The process that holds the folder, as it wrote itself into the lock
    // file (0 when unknown); meaningful after a claim that found one.
    qint64 holder() const { return m_holder; }
    // The folder, as the copies name it.
    const QString& folder() const { return m_folder; }

    // Runs in the event loop when another copy asks for the pet.
    std::function<void()> onAsked;

    // The local socket's name for a folder: the same for every copy of
    // this user, different for every folder.
    static QString serverName(const QString& folder);

private:
    enum class Lock { Taken, Held, Unusable };
    Lock takeLock();
    void releaseLock();
    bool askOwner();
    enum class Listen { Listening, NameTaken, Failed };
    Listen listen();
    void acceptPeers();
    void readPeer(int fd);
    void dropPeer(int fd);
    void dropSilentPeers();

    QString m_folder;
    QString m_lockFileName;
    int m_lockFd = -1;
    qint64 m_holder = 0;
    int m_listener = -1;
    QSocketNotifier* m_listening = nullptr; // owned by this object
    struct Peer {
        int fd;
        QSocketNotifier* notifier; // owned by this object
        qint64 since;              // ms of the monotonic clock
        int got;
        char request[16];
    };
    std::vector<Peer> m_peers;
    QTimer* m_sweep = nullptr; // owned by this object
};

} // namespace desktop
