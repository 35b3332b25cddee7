#include "PlatformTypes.hpp"

#include "audio/AudioListener.hpp"
#include "audio/AudioSource.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/CapsuleCollider.hpp"
#include "physics/MeshCollider.hpp"
#include "physics/PlaneCollider.hpp"
#include "physics/Rigidbody.hpp"
#include "physics/SphereCollider.hpp"
#include "render/RenderTypes.hpp"
#include "ui/UiTypes.hpp"

namespace vt {

void registerPlatformTypes() {
    registerRenderTypes();
    registerUiTypes();
    (void)AudioSource::staticType();
    (void)AudioListener::staticType();
    (void)Rigidbody::staticType();
    (void)BoxCollider::staticType();
    (void)SphereCollider::staticType();
    (void)CapsuleCollider::staticType();
    (void)MeshCollider::staticType();
    (void)PlaneCollider::staticType();
}

}  // namespace vt
