list(APPEND PLATFORM_SOURCES
  physics/BoxCollider.cpp
  physics/BulletAccess.cpp
  physics/CapsuleCollider.cpp
  physics/CharacterMotor.cpp
  physics/Collider.cpp
  physics/MeshCollider.cpp
  physics/Physics.cpp
  physics/PhysicsContacts.cpp
  physics/PhysicsQueries.cpp
  physics/PhysicsRegistry.cpp
  physics/PhysicsShapes.cpp
  physics/PhysicsStep.cpp
  physics/PlaneCollider.cpp
  physics/Rigidbody.cpp
  physics/SphereCollider.cpp
  physics/TriggerGrid.cpp
)
