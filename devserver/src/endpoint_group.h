#pragma once

namespace tindaro::devserver {

class DevServer;

/// A family of the platform's endpoints. Each group registers its endpoints through
/// `DevServer::serveAuthorized` (or `DevServer::serve` for what needs no sign-in, such as map
/// tiles), so every one is recorded, can be made to fail, and checks the version header and
/// the token where one is needed.
class EndpointGroup {
public:
    virtual ~EndpointGroup() = default;
    virtual void addTo(DevServer& server) = 0;
};

}  // namespace tindaro::devserver
