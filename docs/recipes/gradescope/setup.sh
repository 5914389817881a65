#!/usr/bin/env bash
# Gradescope runs this once, as root, when it builds the autograder's image:
# choose the base image Ubuntu 22.04 (Configure Autograder: Base Image OS
# Ubuntu, Version 22.04). The autograder's zip holds this file,
# run_autograder, and directed-cycles_VERSION_amd64.deb built on Ubuntu
# 22.04 as the README builds the package (dpkg-buildpackage in an
# ubuntu:22.04 container), so that what it depends on is what the image has.
set -eu
AUTOGRADER_ROOT=${AUTOGRADER_ROOT:-/autograder}
export DEBIAN_FRONTEND=noninteractive
apt-get update
# g++ builds a C++ submission, python3 runs a Python one and writes the
# result of a submission that does not build, bubblewrap is --sandbox.
apt-get install -y --no-install-recommends g++ python3 bubblewrap \
    "$AUTOGRADER_ROOT"/source/directed-cycles_*.deb
directed-cycles-check --version
