// The base of the per-kind managers: one process-wide instance each, made on
// first use (thread-safely) and kept until the program ends.
#pragma once

template <class Manager, class Kind>
class EntityManager {
public:
    virtual ~EntityManager() = default;
    virtual void add(Kind* /*component*/) {}
    virtual void remove(Kind* /*component*/) {}

    static Manager& instance() {
        static Manager manager;
        return manager;
    }
};
