// The sender's copy of libdbus asks systemd, on its listening side only, for sockets that a
// service was handed at its start. The sender never listens: it answers as a process that was
// handed none, so that libsystemd and the libraries it loads need not be loaded.

extern "C" int sd_listen_fds(int) {
    return 0;
}

extern "C" int sd_is_socket(int, int, int, int) {
    return 0;
}
