#pragma once

#include <QPointer>

// Raises a flag of a screen's state for the lifetime of one request and lowers it at the end,
// unless the screen is gone by then.
template<class State>
class FlagScope
{
public:
    FlagScope(State *state, void (State::*setFlag)(bool)) : m_state(state), m_setFlag(setFlag)
    {
        (state->*setFlag)(true);
    }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;
    ~FlagScope()
    {
        if (m_state)
            (m_state.data()->*m_setFlag)(false);
    }

private:
    QPointer<State> m_state;
    void (State::*m_setFlag)(bool);
};
