// One copy of the program per data folder. Two copies in one folder (a
// launcher at login and a start from the menu) would each save their own
// pet over the other's. The first copy holds a lock file in the folder
// ("dragon.dat.lock") and listens on a local socket named after the
// folder; a second copy finds the lock, asks the first over the socket to
// bring its pet to the front, and ends without reading or writing
// "dragon.dat". A lock left by a copy that was killed is taken over.
// The socket is a plain Unix one in the abstract namespace (no file behind
// it), watched by the event loop: Qt's network module, with the Kerberos
// and proxy libraries it brings along, would cost the program more memory
// than all its pictures for this one line of talk.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLockFile;
class QSocketNotifier;

namespace tk::qt {

inline constexpr const char* kLockFileName = "dragon.dat.lock";

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Owner,      // this copy owns the folder
        AnotherRuns // another copy owns it and was asked to show its pet
    };

    // `folder` is the data folder ("dragon.dat"'s folder).
    explicit SingleInstance(const QString& folder);
    ~SingleInstance() override;

    // Takes the folder, or asks the copy that holds it to show itself. A
    // folder where no lock can be made (read-only) is run unguarded, as
    // nothing can be saved there anyway.
    Claim claim();

    // Runs in the event loop when another copy asks for the pet.
    std::function<void()> onAsked;

    // The local socket's name for a folder: the same for every copy of
    // this user, different for every folder.
    static QString serverName(const QString& folder);

private:
    bool askOwner();
    void listen();
    void answer();

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    int m_listener = -1;
    QSocketNotifier* m_listening = nullptr; // owned by this object
};

} // namespace tk::qt
