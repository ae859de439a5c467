#pragma once

#include "canvas/ObjectRules.h"

#include <string>
#include <vector>

// Collects the breaches of the object rules for as long as it lives, instead of ending the test
// program at the first one.
class CBreachRecorder {
public:
    CBreachRecorder()
        : m_previous(
            ObjectRules::SetBreachHandler([this](const std::string& breach) { breaches.push_back(breach); }))
    {
    }
    ~CBreachRecorder() { ObjectRules::SetBreachHandler(m_previous); }
    CBreachRecorder(const CBreachRecorder&) = delete;
    CBreachRecorder& operator=(const CBreachRecorder&) = delete;

    std::vector<std::string> breaches;

private:
    ObjectRules::BreachHandler m_previous;
};
