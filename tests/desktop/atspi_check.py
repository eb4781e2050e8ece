"""Drives the real program over AT-SPI, the way a screen reader sees it.

Run with a session bus of the test's own and the display (X11 or Wayland)
already set in the environment:

    atspi_check.py x11 PROGRAM PET_FOLDER
        reads the title and the main window over AT-SPI (roles, names,
        the bars' names, values and ranges, the symbols' names, the age's
        text), skips the title with the Space key (xdotool), plays Train
        to the end as a screen reader's user would (the pet's name tells
        its lane, its actions change lanes, the toy's Press guesses), reads
        the trained health, and ends with File, Exit pressed over AT-SPI.
    atspi_check.py wayland PROGRAM PET_FOLDER
        under weston: presses the title's picture over AT-SPI (as a click
        does), waits for the main window, and ends with File, Exit.
    atspi_check.py sway PROGRAM PET_FOLDER
        under sway (SWAYSOCK set): as under weston, and each window (the
        title, the main window, Fly's) must float at its own size rather
        than be tiled; Fly is pressed and its flight ends by itself.

Either way the program must end by itself with status 0, and its
"dragon.dat" must then hold the pet as the program wrote it.
"""

import atexit
import json
import os
import shutil
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The bindings' older names (get_action_iface...) are the ones Debian 12's
# and later releases' both have.
warnings.filterwarnings("ignore", category=DeprecationWarning)

TIMEOUT = 15  # seconds for anything to appear


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


class Timeout(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT, quiet=False):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = probe()
        except GLib.Error:
            found = None  # the tree changed under the walk
        if found:
            return found
        time.sleep(0.05)
    if quiet:
        raise Timeout(what)
    fail("waited %d s for %s" % (timeout, what))


class Program:
    def __init__(self, program, pet, platform):
        env = dict(os.environ)
        env["QT_QPA_PLATFORM"] = platform
        # Qt speaks AT-SPI only while a screen reader is on, unless told.
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.log = open(os.path.join(os.path.dirname(pet), "program.log"), "w")
        self.process = subprocess.Popen([program], cwd=pet, env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        # Whatever ends this check ends the program too.
        atexit.register(self.stop)
        self.app = wait_for("the program on the accessibility bus", self.find_app)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def find_app(self):
        check(self.process.poll() is None, "the program ended early (%s)" % self.process.poll())
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def windows(self):
        return [self.app.get_child_at_index(i) for i in range(self.app.get_child_count())]

    def shown_window(self, name, timeout=None):
        def probe():
            for w in self.windows():
                if w is not None and w.get_name() == name and showing(w):
                    return w
            return None
        if timeout is None:
            return wait_for("the window %r" % name, probe)
        return wait_for("the window %r" % name, probe, timeout, quiet=True)

    def end(self, seconds=TIMEOUT):
        try:
            status = self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail("the program did not end")
        check(status == 0, "the program ended with status %d" % status)


def showing(obj):
    return obj.get_state_set().contains(Atspi.StateType.SHOWING)


def children(obj):
    return [obj.get_child_at_index(i) for i in range(obj.get_child_count())]


def walk(obj):
    yield obj
    for c in children(obj):
        if c is not None:
            yield from walk(c)


def actions(obj):
    iface = obj.get_action_iface()
    return [iface.get_action_name(i) for i in range(iface.get_n_actions())] if iface else []


def press(obj, action="Press"):
    names = actions(obj)
    check(action in names, "%r offers %s, not %s" % (obj.get_name(), names, action))
    obj.get_action_iface().do_action(names.index(action))


def child_named(parent, role, name):
    for c in children(parent):
        if c is not None and c.get_role_name() == role and c.get_name() == name:
            return c
    fail("no %s %r in %r" % (role, name, parent.get_name()))


def check_title(program):
    title = program.shown_window("Scalewick")
    check(title.get_role_name() == "frame", "the title reads as %r, not a window" % title.get_role_name())
    picture = child_named(title, "image", "Scalewick")
    return title, picture


def check_main_window(main):
    check(main.get_role_name() == "frame", "the main window reads as %r" % main.get_role_name())
    seen = [(c.get_role_name(), c.get_name()) for c in children(main)]
    roles = [role for role, _ in seen]
    check("filler" not in roles, "fillers left in the main window: %s" % seen)
    # The buttons in reading order: the three menus, then the four cares.
    buttons = [name for role, name in seen if role == "push button"]
    check(buttons == ["File", "Options", "Help", "Fly", "Train", "Hunt", "Sleep"],
          "buttons in the order %s" % buttons)
    child_named(main, "image", "Your dragon")
    # The symbols beside the bars say what they stand for.
    symbols = [c.get_name() for c in children(main)
               if c.get_role_name() == "image" and c.get_name() != "Your dragon"]
    check(symbols == ["Hunger: a duck", "Fatigue: a Z", "Health: a cross", "Happiness: a smile"],
          "the bars' symbols read %s" % symbols)
    check_bars(main, {"Hunger": None, "Fatigue": None, "Health": None, "Happy": None})
    # The age: a label named "Age" whose text is the age.
    age = child_named(main, "label", "Age")
    text = age.get_text_iface()
    check(text is not None, "the age has no text")
    check(text.get_text(0, text.get_character_count()).strip() == "12",
          "the age reads %r" % text.get_text(0, -1))
    # Nothing in the whole window calls itself a frame but windows.
    for obj in walk(main):
        if obj is not main:
            check(obj.get_role_name() not in ("frame", "filler"),
                  "%r reads as %s" % (obj.get_name(), obj.get_role_name()))


def check_bars(main, expected):
    """The four bars: value items whose value is the number in their name
    (the expected one, where not None), from 0 to 2000 (a full bar), that
    offer no action."""
    bars = [c for c in children(main) if c.get_role_name() == "progress bar"]
    check([b.get_name().split()[0] for b in bars] == list(expected),
          "bars %s" % [b.get_name() for b in bars])
    for bar in bars:
        name, number = bar.get_name().split()
        value = bar.get_value_iface()
        check(value is not None, "the bar %r has no value" % bar.get_name())
        check(expected[name] in (None, float(number)), "the bar reads %r" % bar.get_name())
        check(value.get_current_value() == float(number),
              "the bar %r holds %s" % (bar.get_name(), value.get_current_value()))
        check((value.get_minimum_value(), value.get_maximum_value()) == (0, 2000),
              "the bar %r ranges over %s to %s" % (bar.get_name(), value.get_minimum_value(),
                                                  value.get_maximum_value()))
        check(actions(bar) == [], "the bar %r offers %s" % (bar.get_name(), actions(bar)))


def enabled(obj):
    return obj.get_state_set().contains(Atspi.StateType.ENABLED)


def play_train(program, main):
    """Train, played to the end over AT-SPI alone: guess with the toy's
    Press; after a wrong guess change lanes with the pet's actions, led by
    its name, and guess again."""
    press(child_named(main, "push button", "Train"))
    field = program.shown_window("Ember (Training)")
    items = {c.get_name(): c for c in children(field) if c is not None}
    keys = [n for n in items if n.startswith("Training field")]
    check(keys and "Up" in keys[0] and "Down" in keys[0], "the field names no keys: %s" % keys)
    toy = items.get("Toy dragon: click to guess")
    check(toy is not None, "no toy dragon in %s" % list(items))
    check("Enter" in toy.get_description(), "the toy's description: %r" % toy.get_description())
    pets = [c for n, c in items.items() if n.startswith("Your dragon")]
    check(len(pets) == 1, "no single pet in %s" % list(items))
    pet = pets[0]
    check(pet.get_name() == "Your dragon, in the upper lane", "the pet reads %r" % pet.get_name())
    check(actions(pet) == ["Move up", "Move down"], "the pet offers %s" % actions(pet))
    for guess in range(40):
        wait_for("the toy to take a guess", lambda: enabled(toy) and enabled(pet))
        press(toy)
        try:
            program.shown_window("Ember", timeout=3)
            return guess + 1
        except Timeout:
            pass
        # A wrong guess: the other lane next time.
        upper = pet.get_name().endswith("in the upper lane")
        wait_for("the pet to take a step", lambda: enabled(pet))
        press(pet, "Move down" if upper else "Move up")
        lane = "in the lower lane" if upper else "in the upper lane"
        wait_for("the pet %s" % lane, lambda: pet.get_name() == "Your dragon, " + lane)
    fail("forty guesses and the training did not end")


def choose_from_menu(program, button, item):
    """Presses a menu button and then one item of the menu it pops up."""
    menus = []

    def on_event(event):
        if event.source is not None and event.detail1 and event.source.get_role_name() == "popup menu":
            menus.append(event.source)

    listener = Atspi.EventListener.new(on_event)
    listener.register("object:state-changed:showing")
    press(button)
    loop = GLib.MainLoop()

    def poll():
        if menus or time.monotonic() > deadline:
            loop.quit()
            return False
        return True

    deadline = time.monotonic() + TIMEOUT
    GLib.timeout_add(20, poll)
    loop.run()
    listener.deregister("object:state-changed:showing")
    check(menus, "the %r menu did not open" % button.get_name())
    entries = [c for c in children(menus[-1]) if c is not None]
    names = [c.get_name() for c in entries]
    for entry in entries:
        if entry.get_name().replace("&", "").split("\t")[0] == item:
            press(entry)
            return
    fail("no %r in the menu: %s" % (item, names))


# The windows' client sizes at scale 1 (their twips over 15).
SIZES = {"title": (257, 247), "main": (335, 245), "fly": (324, 276)}


def sway_window(pid):
    """The one window of process PID that sway shows, and whether it floats."""
    tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree", "-r"], check=True,
                                     capture_output=True, text=True).stdout)
    found = []

    def visit(node, floating):
        if node.get("pid") == pid and node.get("visible"):
            found.append((node, floating))
        for child in node.get("nodes", []):
            visit(child, floating)
        for child in node.get("floating_nodes", []):
            visit(child, True)

    visit(tree, False)
    return found[0] if len(found) == 1 else None


def check_floats(program, what):
    """The window shown now floats at its own size, not stretched to a tile."""
    node, floating = wait_for("sway to show the %s window alone" % what,
                              lambda: sway_window(program.process.pid))
    rect = node["window_rect"]
    size = (rect["width"], rect["height"])
    check(floating, "sway tiles the %s window (%dx%d)" % (what, size[0], size[1]))
    check(size == SIZES[what], "the %s window is %dx%d under sway, not %dx%d"
          % ((what,) + size + SIZES[what]))
    shots = os.environ.get("SCALEWICK_TEST_SHOTS")
    if shots and shutil.which("grim"):
        time.sleep(0.5)  # the window's first frame
        shot = "sway-%d-%s.png" % (len(os.listdir(shots)), what)
        subprocess.run(["grim", os.path.join(shots, shot)], check=False)
    print("%s floats at %dx%d" % (what, size[0], size[1]))


def check_saved(pet, before):
    with open(os.path.join(pet, "dragon.dat"), "rb") as f:
        after = f.read()
    check(after != before, "dragon.dat was not written")
    check(after.startswith(b'"Ember"'), "dragon.dat holds %r" % after)


def main():
    mode, program_path, pet = sys.argv[1:4]
    with open(os.path.join(pet, "dragon.dat"), "rb") as f:
        before = f.read()
    if mode == "x11":
        program = Program(program_path, pet, "xcb")
        title, picture = check_title(program)
        check("Press" in actions(picture), "the title's picture can not be pressed")
        # The keyboard skips the title: Space, into the title window.
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "scalewick"],
                                capture_output=True, text=True).stdout.split()
        check(window, "xdotool finds no title window")
        # A key typed before the program has taken the focus in is lost:
        # it is typed again while the title is still there.
        main_window = None
        for _ in range(3):
            subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True)
            subprocess.run(["xdotool", "key", "space"], check=True)
            try:
                main_window = program.shown_window("Ember", timeout=3)
                break
            except Timeout:
                check(showing(title), "the title went, but no main window came")
        check(main_window is not None, "Space did not skip the title")
        check(not showing(title), "the title is still shown")
        check_main_window(main_window)
        guesses = play_train(program, main_window)
        main_window = program.shown_window("Ember")
        # A training raises health by 500, to 2000 at most.
        check_bars(main_window, {"Hunger": None, "Fatigue": None, "Health": 2000, "Happy": None})
        print("Train played to the end in %d guess(es)" % guesses)
    elif mode == "wayland":
        program = Program(program_path, pet, "wayland")
        _, picture = check_title(program)
        press(picture)
        main_window = program.shown_window("Ember")
        check_main_window(main_window)
    elif mode == "sway":
        program = Program(program_path, pet, "wayland")
        _, picture = check_title(program)
        check_floats(program, "title")
        press(picture)
        main_window = program.shown_window("Ember")
        check_floats(program, "main")
        press(child_named(main_window, "push button", "Fly"))
        program.shown_window("Ember (Flying)")
        check_floats(program, "fly")
        # Unsteered, the pet soon meets a tree, and the main window is back.
        main_window = program.shown_window("Ember", timeout=60)
        check_floats(program, "main")
    else:
        fail("unknown mode %r" % mode)
    # File, Exit: the program's own way out, which saves the pet.
    choose_from_menu(program, child_named(main_window, "push button", "File"), "Exit")
    program.end()
    check_saved(pet, before)
    print("ok: %s" % mode)


if __name__ == "__main__":
    main()
