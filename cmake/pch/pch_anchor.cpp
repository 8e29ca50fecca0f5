// The one source of the library whose compilation makes the window libraries' precompiled header.
