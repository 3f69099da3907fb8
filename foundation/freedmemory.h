// Giving the memory a big computation has freed back to the system.
#pragma once

// The C library keeps freed blocks of its heap for later use, so that a process stays as
// large as its largest computation. This hands the free pages back to the system (where the
// C library can), so that the resident memory shrinks to what is still in use.
void giveFreedMemoryBack();

// Gives the freed memory back when it goes: made at the start of a command, it does so after
// everything the command made has gone.
class FreedMemoryReturn {
public:
    FreedMemoryReturn() = default;
    ~FreedMemoryReturn() { giveFreedMemoryBack(); }
    FreedMemoryReturn(const FreedMemoryReturn &) = delete;
    FreedMemoryReturn &operator=(const FreedMemoryReturn &) = delete;
};
