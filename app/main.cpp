#include "app/shell/Application.h"

int main(int argc, char* argv[]) {
  return zividadaz::app::runApplication(argc, argv);
}
