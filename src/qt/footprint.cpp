/*
 * Three start-up measures against idle wake-ups and memory: an environment switch set before the
 * application exists, a larger send buffer on the X connection's socket once connected, and a
 * madvise that drops the pages of the program file's read-only segment holding an embedded
 * resource. That segment is found by walking the loaded program headers.
 */
#include "qt/footprint.h"

#include <QGuiApplication>
#include <QResource>

#include <xcb/xcb.h>

#include <link.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace tk::qt {

void sendFramesOverTheConnection()
{
    // Only an unset or empty variable is changed, so a value the user set stays.
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

void widenX11SendBuffer()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    // The kernel doubles the size asked for and keeps it within its limit.
    constexpr int kAsked = 256 * 1024;
    const int fd = xcb_get_file_descriptor(x11->connection());
    int size = 0;
    socklen_t length = sizeof size;
    // A buffer already at least the doubled size the kernel would report is left alone, so the
    // call never shrinks it.
    if (::getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, &length) == 0 && size < 2 * kAsked)
        ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kAsked, sizeof kAsked);
}

namespace {

// The program file's read-only data (no code, nothing written at start-up
// either), where the embedded pictures lie: [begin, end), page-aligned.
struct ReadOnlyData {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

ReadOnlyData readOnlyDataOf(const void* inside)
{
    struct Search {
        std::uintptr_t address;
        ReadOnlyData found;
    } search{reinterpret_cast<std::uintptr_t>(inside), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* arg) {
            auto& s = *static_cast<Search*>(arg);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                // Only load segments marked exactly readable, neither writable nor executable, are
                // considered; returning 1 stops the walk at the segment holding the address.
                if (ph.p_type != PT_LOAD || ph.p_flags != PF_R)
                    continue;
                const std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
                if (s.address >= begin && s.address < begin + ph.p_memsz) {
                    s.found = {begin, begin + ph.p_memsz};
                    return 1;
                }
            }
            return 0;
        },
        &search);
    // Rounds begin up and end down to whole pages, so madvise never touches a neighbouring
    // segment: with 4096-byte pages, 0x1010..0x5F00 becomes 0x2000..0x5000. When nothing was found
    // both stay 0 and the range is empty.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    search.found.begin = (search.found.begin + page - 1) & ~(page - 1);
    search.found.end &= ~(page - 1);
    return search.found;
}

} // namespace

void letGoOfFileBytes(const QString& resourcePath)
{
    const QResource resource(resourcePath);
    const auto* data = resource.data();
    if (!data)
        return;
    // Computed once, from the first resource's data; later calls compare against that same
    // segment.
    static const ReadOnlyData segment = readOnlyDataOf(data);
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    if (at < segment.begin || at >= segment.end)
        return;
    ::madvise(reinterpret_cast<void*>(segment.begin), segment.end - segment.begin, MADV_DONTNEED);
}

} // namespace tk::qt
