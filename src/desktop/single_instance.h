// One copy of the program per data folder. Two copies in one folder (a
// launcher at login and a start from the menu) would each save their own
// pet over the other's. The first copy holds a kernel lock on a file in
// the folder ("dragon.dat.lock") and listens on a local socket whose name
// it writes into that file; a second copy finds the lock held, asks the
// first over the socket to bring its pet to the front, and ends without
// reading or writing "dragon.dat".
//
// "The folder" is the folder on disk, whatever path reaches it (a link, a
// bind mount, a rename while the pet runs): the socket's usual name comes
// from the folder's device and inode, not from its path.
//
// Only this user's own copies count. A lock file that another user made
// (a shared folder) is no copy of this user's: the claim says so, and
// nothing is started. The socket's usual name is one that any local user
// could take first, so whoever answers on it must be this user's process,
// and where someone else holds the name the owner listens on a random one
// instead: a second start finds it in the lock file, which only this user
// writes.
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
        NoAnswer,    // a live copy holds the folder but did not answer
        Blocked      // the lock file is another user's, or can't be opened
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
    // After a Blocked claim: the lock file's owner (-1 when it could not
    // be told), and the lock file's path.
    qint64 blocker() const { return m_blocker; }
    QString lockPath() const;
    // The folder, as the copies name it.
    const QString& folder() const { return m_folder; }

    // Runs in the event loop when another copy asks for the pet.
    std::function<void()> onAsked;

    // The local socket's usual name for a folder: the same for every copy
    // of this user, different for every folder on disk (empty when the
    // folder can't be looked at).
    static QString serverName(const QString& folder);

private:
    enum class Lock { Taken, Held, Unusable, Foreign };
    Lock takeLock();
    void releaseLock();
    void writeLock();
    enum class Answer { Shown, Silent, Stranger };
    Answer askOwner(const QString& name);
    enum class Listen { Listening, NameTaken, Failed };
    Listen listen();
    bool bindTo(const QString& name);
    void acceptPeers();
    void readPeer(int fd);
    void dropPeer(int fd);
    void dropSilentPeers();

    QString m_folder;
    QString m_lockFileName;
    int m_folderFd = -1; // the folder itself, wherever it moves
    int m_lockFd = -1;
    qint64 m_holder = 0;
    qint64 m_blocker = -1;
    QString m_ownerName; // the socket name the lock file gives
    QString m_name;      // the name this copy listens on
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
