#pragma once

namespace quillby::engine {

// A clock that motion can be bound to. It must outlive what is bound to it.
class ITimeSource {
public:
    // The seconds that pass on this clock in the current frame.
    virtual float Dt() const = 0;

protected:
    ~ITimeSource() = default;
};

// The frame's own length for a null clock.
float DeltaOn(const ITimeSource* clock);

}  // namespace quillby::engine
