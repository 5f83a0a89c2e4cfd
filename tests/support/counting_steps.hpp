// An enumerator that counts the calls of its next() that go through the virtual table: the
// double that shows first() reading its first item without one.
#pragma once

namespace enumproc::testing {

// Enor is a concrete enumerator; CountingSteps<Enor> is made with Enor's arguments.
template <typename Enor>
class CountingSteps final : public Enor {
public:
    using Enor::Enor;
    void next() override
    {
        ++_steps;
        Enor::next();
    }
    [[nodiscard]] int steps() const { return _steps; }

private:
    int _steps{0};
};

} // namespace enumproc::testing
