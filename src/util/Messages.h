#pragma once
// Plain bases of the value animators and of the objects that listen to them, and the
// base of everything that is advanced every frame.
namespace Fen {

class MessageSender {
public:
    virtual ~MessageSender() = default;
    virtual int SenderId() const = 0;
};

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    virtual void OnMessage() {}
};

class Process {
public:
    virtual ~Process() = default;
    // Advances by `elapsed` seconds; false once the process has finished.
    virtual bool Update(float elapsed) = 0;
};

} // namespace Fen
