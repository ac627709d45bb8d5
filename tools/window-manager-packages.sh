# The Debian packages that the window manager tests (tests/wm) run: an X server without a monitor,
# openbox, and the X tools the tests ask and act through; Qt's X11 platform comes with
# qt6-base-dev. Read by tools/setup.sh test and tools/sanitize.sh, which install them.
window_manager_test_packages=(xvfb openbox wmctrl xdotool x11-utils)
