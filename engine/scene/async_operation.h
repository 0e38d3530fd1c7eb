#pragma once

namespace quillby::engine {

// Work that goes on over several frames, handed out as a shared_ptr for routines to wait on.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    virtual bool IsDone() const = 0;
    // From 0 to 1.
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

}  // namespace quillby::engine
