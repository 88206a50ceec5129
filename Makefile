# make run  : installs what is missing, builds, starts Tomril (window with a display, else browser mode)
# make test : installs what is missing, builds, runs every test suite
.PHONY: kur derle run test

kur:
	./scripts/bootstrap.sh

derle: kur
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j$$(nproc)

run: derle
	./build/tomril

test: derle
	./scripts/testler.sh
