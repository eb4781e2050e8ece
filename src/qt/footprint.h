// What the program does to stay light on a desktop that runs it all day,
// each measure beside the measurement that justified it. bench/footprint.sh
// measures the whole (idle CPU, wake-ups and peak memory beside oneko and
// a bare Qt window; its figures are in bench/README.md), and the desktop
// test reads the X connection's send buffer of the running program.
//
// One more belongs here but lives with what it serves: the window icon is
// set with the window's own property events muted, under a server grab, so
// the X server does not echo each blink back to wake the program
// (desktop::setX11Icon, src/desktop/x11_icon.cpp; tools/iconwatch watches the blink from
// outside).
#pragma once

#include <QString>

namespace tk::qt {

// Before the application exists, unless the user chose otherwise: frames
// go to the X server over the connection, not through a shared memory
// segment. The pet's window is small and repaints a frame at a time; with
// shared memory every paint waits for the server to finish with the last
// one, a round trip and one more wake-up of the program.
void sendFramesOverTheConnection();

// Once connected to an X server: the connection's send buffer takes a whole
// frame. A local socket counts as writable while at most a quarter of its
// send buffer is in flight, 52 KB of the usual 208 KB, and a frame of the
// sleeping pet is about 66 KB of pixels, so after each frame the
// connection slept until the server had read it: the sleeping pet woke 7.4
// times a second, and 6.3 with the larger buffer. Nothing where there is no
// X11 display.
void widenX11SendBuffer();

// After a picture embedded in the program file is found and decoded: the
// pages of the file's read-only data go back to the kernel. A decoded
// picture never reads its bytes again, but the pages they were read from,
// and the blocks of the page cache mapped around every read, stayed counted
// in the program's memory for its whole run: about 2 MB of a 37 MB peak.
// Those pages are never written, so anything that reads there later simply
// maps them again. Nothing happens where the bytes are not in the program
// file's read-only data (a resource registered from memory).
void letGoOfFileBytes(const QString& resourcePath);

} // namespace tk::qt
