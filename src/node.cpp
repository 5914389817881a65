/*
 * Makes an entry that holds its id and has no successor yet.
 */
#include "node.h"

Node::Node(int _id) : id(_id), next(nullptr) {}
