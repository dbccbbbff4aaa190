// Stands in for a library header in every folder that may not include it.
#error "btBulletDynamicsCommon.h is a library header that only the platform core may include"
