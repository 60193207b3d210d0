# The window tests talk to the X server as a second client, through Xlib itself.
target_link_libraries(${target} PRIVATE X11::X11)
