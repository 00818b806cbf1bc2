#pragma once

namespace clipmara {

// Starts a new instance of the application and ends this one.
class Relauncher {
public:
    virtual ~Relauncher() = default;
    virtual void relaunch() = 0;
};

}  // namespace clipmara
