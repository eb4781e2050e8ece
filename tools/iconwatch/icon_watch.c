/* icon_watch: watches a window's icon from outside the program, as a
 * window manager does. It selects property events on the window and, for
 * every change of _NET_WM_ICON, reads the property at once and prints one
 * line:
 *
 *     <server ms> <arrival ms> <content hash>
 *
 * <server ms> is the X server's time stamp of the change (when the request
 * reached the server: a change held in the program's send buffer shows up
 * late there, and several held ones share a time), <arrival ms> this
 * client's monotonic clock, relative to the start of the watch, and the
 * hash tells whether the picture itself changed. A burst of changes read
 * after the last of them all hash alike, as the window manager then sees
 * only the last picture.
 *
 *   icon_watch WINDOW-ID SECONDS
 */
#define _POSIX_C_SOURCE 200809L
#include <xcb/xcb.h>

#include <errno.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static xcb_atom_t intern(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t atom = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return atom;
}

/* FNV-1a of the property's bytes; 0 for no property. */
static uint64_t icon_hash(xcb_connection_t* c, xcb_window_t w, xcb_atom_t atom)
{
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, atom, XCB_ATOM_CARDINAL, 0, 1u << 20), NULL);
    uint64_t h = 0;
    if (r) {
        const unsigned char* p = xcb_get_property_value(r);
        int n = xcb_get_property_value_length(r);
        if (n > 0) {
            h = 1469598103934665603ull;
            for (int i = 0; i < n; ++i)
                h = (h ^ p[i]) * 1099511628211ull;
        }
        free(r);
    }
    return h;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: icon_watch WINDOW-ID SECONDS\n");
        return 2;
    }
    const xcb_window_t window = (xcb_window_t)strtoul(argv[1], NULL, 0);
    const double seconds = atof(argv[2]);
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "icon_watch: cannot open the display\n");
        return 1;
    }
    const xcb_atom_t icon = intern(c, "_NET_WM_ICON");
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_void_cookie_t ck =
        xcb_change_window_attributes_checked(c, window, XCB_CW_EVENT_MASK, &mask);
    xcb_generic_error_t* err = xcb_request_check(c, ck);
    if (err) {
        fprintf(stderr, "icon_watch: no window 0x%x\n", window);
        free(err);
        return 1;
    }
    const double start = now_ms();
    printf("# start hash %016llx\n", (unsigned long long)icon_hash(c, window, icon));
    fflush(stdout);
    struct pollfd pfd = {xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        xcb_generic_event_t* ev;
        while ((ev = xcb_poll_for_event(c)) != NULL) {
            const uint8_t type = ev->response_type & 0x7f;
            if (type == XCB_PROPERTY_NOTIFY) {
                const xcb_property_notify_event_t* pe = (const xcb_property_notify_event_t*)ev;
                if (pe->window == window && pe->atom == icon) {
                    const double arrived = now_ms() - start;
                    const uint64_t h =
                        pe->state == XCB_PROPERTY_DELETE ? 0 : icon_hash(c, window, icon);
                    printf("%u %.1f %016llx\n", (unsigned)pe->time, arrived, (unsigned long long)h);
                }
            } else if (type == XCB_DESTROY_NOTIFY) {
                free(ev);
                fprintf(stderr, "icon_watch: the window went away\n");
                return 1;
            }
            free(ev);
        }
        fflush(stdout);
        const double left = seconds * 1e3 - (now_ms() - start);
        if (left <= 0)
            break;
        if (poll(&pfd, 1, (int)left + 1) < 0 && errno != EINTR)
            return 1;
        if (xcb_connection_has_error(c)) {
            fprintf(stderr, "icon_watch: the display went away\n");
            return 1;
        }
    }
    xcb_disconnect(c);
    return 0;
}
