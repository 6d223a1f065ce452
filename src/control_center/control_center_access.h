#pragma once

class CC;

// The loaded Control Center, or nullptr before start-up has loaded it and after
// the exit has closed it.
CC* controlCenter();
