#pragma once
// The HTTP client component of forms and scripts, made by name from form files.
#include "platform/net/HttpClient.h"
#include "platform/vcl/Component.h"

class TNMHTTP : public TComponent {
    K_DECLARE_CLASS(TNMHTTP)
public:
    explicit TNMHTTP(TComponent* owner) : TComponent(owner) {}
    net::THttpClient Client;
};
